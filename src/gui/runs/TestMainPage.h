// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/PreparedScreen.h"
#include "gui/widgets/ShortcutTable.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

class AppBar;
class BusyDots;
class InterruptedDialog;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QuestionPagerController;
class QuestionsWidget;
class Screens;

// The runner: one question of the current run at a time (QuestionsWidget), the clock of this
// visit, Previous/Next with the position, the question navigator and End. Saves the run when
// it is suspended or finished and opens the score report when it is finished. Live or review
// follows the run session (ExamSessionService::isLive).
//
// Keys: Left/Page Up and Right/Page Down move between questions, Ctrl+L opens the navigator,
// Escape is End. No single key submits.
class TestMainPage : public PreparedScreen
{
    Q_OBJECT
public:
    explicit TestMainPage(Screens &screens, QWidget *parent = nullptr);

    // The runner before its run: bars, buttons and keys, which need no exam, so that they can
    // be built while a stored run is still being decoded. begin() then shows the run.
    struct WithoutRun {
    };
    TestMainPage(Screens &screens, QWidget *parent, WithoutRun);
    // Shows the current run of ExamSessionService: a new visit's clock and the page of its
    // position.
    void begin() override;

    // The seconds of this visit, on the run clock.
    qint64 elapsedSeconds() const;
    qint64 questionTotal() const;
    bool isSaving() const;

    // The timer's call, every second: the clock is read again and repainted (the visit's time,
    // and the countdown of a timed run, whose end submits the run).
    void tick();
    QTimer *clock() const { return m_clock; }

    // Shows the question at index (clamped into the run); the navigator's callback.
    void _jumpToQuestion(int index);
    void previousQuestion();
    void nextQuestion();

    // The End dialog; true when the runner is to be left for the home screen.
    QCoro::Task<bool> showInterruptedDialog();
    QCoro::Task<> openNavigator();
    // The filter the navigator opens on (ExamListSelectModel::Filter).
    void setNavigatorFilter(int filter) { m_navigatorFilter = filter; }
    int navigatorFilter() const { return m_navigatorFilter; }
    QCoro::Task<> end();
    QCoro::Task<> submit();
    // The time of a timed run is up: open dialogs close, a save under way is waited for, then
    // the run is submitted as Submit does.
    QCoro::Task<> submitAtTimeUp();

    AppBar *appBar() const { return m_bar; }
    QPushButton *endButton() const { return m_end; }
    QToolButton *navigatorButton() const { return m_navigator; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *exitButton() const { return m_exit; }
    QLabel *progressLabel() const { return m_progress; }
    QuestionsWidget *questionsWidget() const { return m_questions; }
    BusyDots *busyIndicator() const { return m_busy; }

    QList<const ShortcutTable *> shortcutTables() const override;

protected:
    void initState() override;

private:
    QWidget *buildBottomBar();
    void installShortcuts();
    void setShortcutsEnabled(bool enabled);
    void refreshControls();
    void refreshClock();
    void warnTimeLeft(qint64 secondsLeft);
    void closeDialogs();
    QCoro::Task<> finishRun(QPointer<InterruptedDialog> dialog = nullptr);
    QCoro::Task<> tellNotStored(QString failure, QPointer<QWidget> alertParent);
    void refreshSaving();
    void stopFollowingRun();
    void showQuestion(qsizetype index);
    void exitReview();
    QCoro::Task<> suspendFrom(QPointer<InterruptedDialog> dialog);
    void cancelExamFrom(const QPointer<InterruptedDialog> &dialog);

    int m_navigatorFilter = 0;

    QTimer *m_clock;
    QuestionPagerController *m_pageController;
    AppBar *m_bar;
    QPushButton *m_end;
    QToolButton *m_navigator;
    QuestionsWidget *m_questions;
    QWidget *m_backSlot = nullptr;
    QPushButton *m_previous = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_exit = nullptr;
    BusyDots *m_busy = nullptr;
    ShortcutTable m_keys;
    QList<class QShortcut *> m_shortcuts;
};
