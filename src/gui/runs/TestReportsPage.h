// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/FinishedRun.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "gui/navigation/BasePage.h"
#include "gui/print/PrintActions.h"
#include "gui/theme/Theme.h"

#include <QCoroTask>
#include <QColor>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class Screens;

// The score report of a run just finished: score, pass or fail, correct answers, mode, date and
// the time of the last visit, and the score by question kind. Exam Details reviews the run;
// Review wrong answers reviews it from its first wrong question with the navigator on the wrong
// ones; Retry wrong answers prepares a run of just those; Retake Exam prepares a new run of the
// same exam. Opening it switches the run state to review. It keeps its own copy of the finished
// run (FinishedRun) and builds each action from it, however often the candidate goes there and
// back.
class TestReportsPage : public BasePage
{
    Q_OBJECT
public:
    explicit TestReportsPage(Screens &screens, qint64 takeSeconds, QWidget *parent = nullptr);

    qint64 takeSeconds() const { return m_takeSeconds; }
    bool passed() const { return m_passed; }
    QColor scoreColor() const { return Theme::color(_scoreColor); }

    // The imported exam of a finished run, or one made from the run's own record when the exam
    // is no longer in the list; nothing when the list cannot be read.
    static QCoro::Task<std::optional<ExamList>> _resolveRetakeExamList(ExamHistory record);
    QCoro::Task<> _retakeExam();
    void showDetails();
    void reviewWrong();
    QCoro::Task<> retryWrong();

    QLabel *scoreLabel() const { return m_score; }
    QProgressBar *scoreBar() const { return m_scoreBar; }
    QLabel *correctLabel() const { return m_correct; }
    QLabel *modeLabel() const { return m_mode; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *takesLabel() const { return m_takes; }
    // A timed run's limit and time used, and whether its time ran out (null for other runs).
    QLabel *timeLimitLabel() const { return m_timeLimit; }
    QLabel *timeUpLabel() const { return m_timeUp; }
    QLabel *picture() const { return m_picture; }
    QPushButton *detailsButton() const { return m_details; }
    QPushButton *retakeButton() const { return m_retake; }
    QPushButton *reviewWrongButton() const { return m_reviewWrong; }
    QPushButton *retryWrongButton() const { return m_retryWrong; }
    // The value labels of the breakdown, one per kind the run holds.
    const QList<QLabel *> &breakdownLabels() const { return m_breakdown; }
    QToolButton *homeButton() const { return m_home; }
    // Print and Save as PDF, on the app bar: the report with every question, or the wrong ones.
    QToolButton *printButton() const { return m_print; }
    QToolButton *savePdfButton() const { return m_savePdf; }
    QCoro::Task<> offerPrint(PrintActions::Action initial);

private:
    QWidget *buildBody();
    QWidget *buildBottomBar();
    void addTimeLimit(class QVBoxLayout *column);
    QLabel *addRow(class QVBoxLayout *column, const QString &name, const QString &value, const QString &objectName);
    void addBreakdown(class QVBoxLayout *column);

    QCoro::Task<std::optional<ExamList>> examListOrTell();

    FinishedRun m_finished;
    qint64 m_takeSeconds;
    double m_scoreValue = 0;
    bool m_passed = false;
    QString m_pictureName;
    ThemeRole _scoreColor = ThemeRole::Pass;
    // Positions of the questions scored incorrect, in run order.
    QList<qsizetype> m_wrong;

    QLabel *m_score = nullptr;
    QProgressBar *m_scoreBar = nullptr;
    QLabel *m_correct = nullptr;
    QLabel *m_mode = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_takes = nullptr;
    QLabel *m_timeLimit = nullptr;
    QLabel *m_timeUp = nullptr;
    QLabel *m_picture = nullptr;
    QPushButton *m_details = nullptr;
    QPushButton *m_retake = nullptr;
    QPushButton *m_reviewWrong = nullptr;
    QPushButton *m_retryWrong = nullptr;
    QList<QLabel *> m_breakdown;
    QToolButton *m_home = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_savePdf = nullptr;
};
