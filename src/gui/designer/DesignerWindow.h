// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignRecovery.h"

#include <QCoroTask>
#include <QMainWindow>
#include <QTimer>

class ChecksPanel;
class DesignWorkspace;
class DragDropEditor;
class ExamSessionService;
class ExamPropertiesForm;
class HotAreaEditor;
class QListView;
class QMenu;
class QuestionEditor;
class QuestionListModel;
class QuestionPreview;
struct DesignProblem;

// The exam designer's window: the exam's properties and its questions on the left, the editor
// of the chosen question in the middle, the checks below. Every change is an undoable step; the
// working state is kept for recovery every 30 seconds and when the window loses focus.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `session` holds the preview's run of one question.
    explicit DesignerWindow(ExamSessionService &session, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    DesignWorkspace &workspace() { return *m_workspace; }
    QString documentPath() const { return m_path; }

    // Opens a document, an exam file or a bank; a message says why one cannot be opened.
    // Unsaved changes are asked about first. True when the file is open.
    QCoro::Task<bool> openFile(QString path);
    // Saves to the document's path (asking for one when it has none). True when saved.
    QCoro::Task<bool> save();
    QCoro::Task<bool> saveAs();
    // Saves to `path` at once, no questions asked.
    bool saveTo(const QString &path);
    // Starts a new, empty exam.
    QCoro::Task<> newDocument();
    // Offers what earlier sessions left unsaved, newest first.
    QCoro::Task<> offerRecovery();
    // Keeps the working state for recovery now (when anything is unsaved).
    void keepForRecovery();

    int currentQuestion() const;
    void selectQuestion(int index);
    void addQuestion(qint64 questionType);
    void duplicateQuestions();
    void deleteQuestions();
    void moveQuestions(int delta);

    static QString applicationTitle();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildActions();
    void buildPanels();
    void showEditorsOf(int index);
    void updateTitle();
    void updateRecentMenu();
    void rememberRecent(const QString &path);
    QList<int> selectedRows() const;
    void showProblem(const DesignProblem &problem);
    QCoro::Task<bool> askToKeepChanges();
    QCoro::Task<> closeWhenDone();
    QCoro::Task<> choosePictureFolder();
    QCoro::Task<> chooseAndOpen();
    bool readyToPack();
    QCoro::Task<> pack();
    QCoro::Task<> tryInQuizmere();
    void load(const Exam &exam, const QString &path, const QString &pictureFolder, const QStringList &notes);
    void message(const QString &text);

    ExamSessionService &m_session;
    DesignWorkspace *m_workspace = nullptr;
    QuestionListModel *m_questionModel = nullptr;
    QListView *m_questionList = nullptr;
    ExamPropertiesForm *m_properties = nullptr;
    QuestionEditor *m_editor = nullptr;
    HotAreaEditor *m_hotAreas = nullptr;
    DragDropEditor *m_dragDrop = nullptr;
    ChecksPanel *m_checks = nullptr;
    QuestionPreview *m_preview = nullptr;
    QMenu *m_recentMenu = nullptr;
    QString m_path;
    DesignRecovery m_recovery;
    QTimer m_keepTimer;
    bool m_closing = false;
    bool m_closeConfirmed = false;
};
