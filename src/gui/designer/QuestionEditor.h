// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/designer/PictureImport.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class ChoicesEditor;
class DesignWorkspace;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The editor of one question: its ID, its text as lines (with "Insert picture…"), what its kind
// needs (the choices, or the answer picture with its areas or its tiles and boxes), the
// explanation and, for the picture kinds, the answer text.
class QuestionEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QuestionEditor(DesignWorkspace &workspace, QWidget *parent = nullptr);

    // -1 shows nothing.
    void showQuestion(int index);
    int questionIndex() const { return m_index; }

    // Puts the editors of the picture kinds in place (the window makes them).
    void setPictureEditors(QWidget *hotAreas, QWidget *dragAndDrop);

    QPlainTextEdit *textField() const { return m_text; }

    QCoro::Task<> insertPicture();
    QCoro::Task<> chooseAnswerPicture();

signals:
    void statusMessage(const QString &text);

private:
    void refresh();
    void editText(QPlainTextEdit *field, const QString &mergeKey);
    void editId(const QString &text);
    QCoro::Task<QString> askPicturePath();
    // The chosen picture, copied into the picture folder; none when cancelled or failed (said).
    QCoro::Task<std::optional<PictureImport::Result>> importPicture();

    DesignWorkspace &m_workspace;
    int m_index = -1;
    bool m_filling = false;
    QLabel *m_heading = nullptr;
    QLineEdit *m_id = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_insertPicture = nullptr;
    QStackedWidget *m_kindPages = nullptr;
    ChoicesEditor *m_choices = nullptr;
    QWidget *m_picturePage = nullptr;
    QLabel *m_answerPicture = nullptr;
    QPushButton *m_chooseAnswerPicture = nullptr;
    QStackedWidget *m_pictureEditors = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    QLabel *m_answerTextLabel = nullptr;
    QPlainTextEdit *m_answerText = nullptr;
};
