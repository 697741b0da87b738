// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/TestMainPage.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunCountdown.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Screens.h"
#include "gui/navigation/Toast.h"
#include "gui/questions/QuestionHeader.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/InterruptedDialog.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/BusyDots.h"
#include "gui/widgets/DisabledReason.h"
#include "gui/widgets/MaterialIcons.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Shows a run question by question and takes it to its end: suspended, cancelled, submitted or, in
// a review, left. The session service holds the run and the position; buttons, keys and navigator
// ask it to move, and its signals bring the controls up to date. A one-second timer counts the
// visit and drives the session's clock, which can set off a submission. Saves go through
// saveExamHistory, with m_saving to keep a second one out. The page can go away while a coroutine
// waits, so a guarded pointer is checked before members are touched again.
constexpr char16_t arrowLeft = 0xe408;  // navigate_before
constexpr char16_t arrowRight = 0xe409; // navigate_next

// A text button with an arrow icon in the accent colour, now and whenever the theme changes.
void styleArrowButton(QPushButton *button, char16_t arrow)
{
    Theme::style(button, Component::textButton);
    Theme::follow(button, [button, arrow] { button->setIcon(MaterialIcons::icon(arrow, Theme::color(ThemeRole::Accent), 24)); });
}

} // namespace

TestMainPage::TestMainPage(Screens &screens, QWidget *parent)
    : TestMainPage(screens, parent, WithoutRun{})
{
    begin();
}

TestMainPage::TestMainPage(Screens &screens, QWidget *parent, WithoutRun)
    : PreparedScreen(screens, parent)
    , m_clock(new QTimer(this))
    , m_pageController(new QuestionPagerController(screens.session(), this))
    , m_bar(new AppBar(Common::ConstructTime(0), this))
{
    setObjectName(QStringLiteral("TestMainPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);
    const S &s = S::current();
    ExamSessionService &session = screens.session();

    m_end = new QPushButton(s.End());
    m_end->setObjectName(QStringLiteral("endButton"));
    m_end->setToolTip(s.run_end_tooltip());
    m_end->setCursor(Qt::PointingHandCursor);
    Theme::style(m_end, Component::barAction);
    connect(m_end, &QPushButton::clicked, this, [this] { end(); });
    m_bar->setLeadingWidget(m_end);
    m_navigator = m_bar->addAction(MaterialIcons::list, QStringLiteral("navigatorButton"), s.run_question_list_tooltip());
    m_navigator->setAccessibleName(s.all_questions());
    connect(m_navigator, &QToolButton::clicked, this, [this] { openNavigator(); });

    m_questions = new QuestionsWidget(screens.session(), m_pageController, this);
    connect(m_questions, &QuestionsWidget::questionStateChanged, this, &TestMainPage::refreshControls);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_questions, 1);
    column->addWidget(buildBottomBar());

    installShortcuts();
    connect(&session, &ExamSessionService::positionChanged, this, &TestMainPage::refreshControls);
    connect(&session, &ExamSessionService::timeWarning, this, &TestMainPage::warnTimeLeft);
    connect(&session, &ExamSessionService::timeUp, this, [this] { submitAtTimeUp(); });
    connect(m_clock, &QTimer::timeout, this, &TestMainPage::tick);
}

void TestMainPage::begin()
{
    ExamSessionService &session = screens().session();
    // Opening: the clock of this visit, the answer display of the mode.
    session.beginVisit();
    refreshClock();
    m_questions->showQuestions(session.run().exam.Questions);
    refreshControls();
    m_clock->start(1000);
}

void TestMainPage::initState()
{
    const ExamSessionService &session = screens().session();
    if (!session.isStarted()) {
        pushHomepage();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    // A paused run whose time ran out before it was stored is submitted on opening.
    if (session.isLive() && session.isTimed() && session.secondsLeft() == 0)
        QMetaObject::invokeMethod(this, [this] { submitAtTimeUp(); }, Qt::QueuedConnection);
}

QWidget *TestMainPage::buildBottomBar()
{
    const S &s = S::current();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("runnerBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::style(bar, QStringLiteral("QWidget#runnerBottomBar { background: @surface; border-top: 1px solid @divider; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 10, 10, 10);

    m_backSlot = new QWidget(bar);
    m_backSlot->setMinimumWidth(20);
    auto *backLayout = new QHBoxLayout(m_backSlot);
    backLayout->setContentsMargins(0, 0, 0, 0);
    m_previous = new QPushButton(s.Previous(), m_backSlot);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_previous->setToolTip(s.run_previous_tooltip());
    styleArrowButton(m_previous, arrowLeft);
    m_previous->setCursor(Qt::PointingHandCursor);
    connect(m_previous, &QPushButton::clicked, this, &TestMainPage::previousQuestion);
    backLayout->addWidget(m_previous);

    m_progress = new QLabel(bar);
    m_progress->setObjectName(QStringLiteral("progressLabel"));
    Theme::style(m_progress, Component::bodyText);
    m_progress->setAlignment(Qt::AlignCenter);

    m_busy = new BusyDots(ThemeRole::Primary, 24, 1200, bar);
    m_busy->setAccessibleName(s.run_saving());
    m_busy->setToolTip(s.run_saving());
    m_busy->hide();

    m_next = new QPushButton(s.Next(), bar);
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setToolTip(s.run_next_tooltip());
    m_next->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
    styleArrowButton(m_next, arrowRight);
    m_next->setCursor(Qt::PointingHandCursor);
    connect(m_next, &QPushButton::clicked, this, &TestMainPage::nextQuestion);

    m_submit = new QPushButton(s.Submit(), bar);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    Theme::style(m_submit, Component::raisedButton);
    m_submit->setCursor(Qt::PointingHandCursor);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });

    m_exit = new QPushButton(s.exit(), bar);
    m_exit->setObjectName(QStringLiteral("exitButton"));
    Theme::style(m_exit, Component::raisedButton);
    m_exit->setCursor(Qt::PointingHandCursor);
    connect(m_exit, &QPushButton::clicked, this, &TestMainPage::exitReview);

    auto *progressBox = new QHBoxLayout;
    progressBox->setSpacing(8);
    progressBox->addWidget(m_progress);
    progressBox->addWidget(m_busy);

    auto *nextBox = new QHBoxLayout;
    nextBox->addWidget(m_next);
    nextBox->addWidget(m_submit);
    nextBox->addWidget(m_exit);

    row->addWidget(m_backSlot, 1, Qt::AlignLeft);
    row->addLayout(progressBox);
    auto *nextSlot = new QWidget(bar);
    auto *nextSlotLayout = new QHBoxLayout(nextSlot);
    nextSlotLayout->setContentsMargins(0, 0, 0, 0);
    nextSlotLayout->addStretch();
    nextSlotLayout->addLayout(nextBox);
    row->addWidget(nextSlot, 1);
    return bar;
}

void TestMainPage::installShortcuts()
{
    const S &s = S::current();
    m_keys.add({QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)}, s.key_previous_question(),
               [this] { previousQuestion(); });
    m_keys.add({QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)}, s.key_next_question(),
               [this] { nextQuestion(); });
    m_keys.add({QKeySequence(Qt::CTRL | Qt::Key_L)}, s.key_question_list(), [this] { openNavigator(); });
    m_keys.add({QKeySequence(Qt::Key_Escape)}, s.key_end_run(), [this] { end(); });
    // The shortcuts are kept so that setShortcutsEnabled can switch them off while a dialog is
    // open.
    m_shortcuts = m_keys.install(this, Qt::WidgetWithChildrenShortcut);
}

QList<const ShortcutTable *> TestMainPage::shortcutTables() const
{
    // The pointers lead into this page and its question widgets, so they must not be used after
    // the page is gone.
    return {&m_keys, &m_questions->header()->keys(), &m_questions->keys()};
}

qint64 TestMainPage::elapsedSeconds() const
{
    return screens().session().visitSeconds();
}

bool TestMainPage::isSaving() const
{
    return screens().session().visit().isSaving();
}

void TestMainPage::tick()
{
    QPointer<TestMainPage> self(this);
    screens().session().tickClock(); // at zero the run is submitted
    if (self)
        refreshClock();
}

// The time spent on this visit; for a live timed run the time left instead, which in its last
// minute turns red and says that it is the time left.
void TestMainPage::refreshClock()
{
    const ExamSessionService &session = screens().session();
    if (!session.isTimed() || !session.isLive()) {
        m_bar->setTitle(Common::ConstructTime(session.visitSeconds()));
        return;
    }
    const qint64 left = session.secondsLeft();
    const bool lastMinute = RunCountdown::isLastMinute(left);
    m_bar->setTitle(lastMinute ? S::current().timed_time_left(RunCountdown::minutesSeconds(left)) : Common::ConstructTime(left));
    auto *title = m_bar->findChild<QLabel *>(QStringLiteral("appBarTitle"));
    if (!lastMinute || !title)
        return;
    if (!m_bar->property("lastMinute").toBool()) {
        // Red on a plate of the screen's own background, readable on the bar of every look.
        m_bar->setProperty("lastMinute", true);
        Theme::style(title, QStringLiteral("QLabel { color: @danger; background: @surface; font-weight: bold;"
                                           " border-radius: 6px; padding: 2px 10px; }"));
        // The plate fits the text instead of filling the bar.
        if (m_bar->layout())
            m_bar->layout()->setAlignment(title, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void TestMainPage::warnTimeLeft(qint64 secondsLeft)
{
    const S &s = S::current();
    // The time passed in picks the text: from firstWarningSec upwards the five-minute one, below
    // it the one-minute one.
    Toast::toast(this, secondsLeft >= RunCountdown::firstWarningSec ? s.timed_five_minutes_left() : s.timed_one_minute_left());
}

qint64 TestMainPage::questionTotal() const
{
    return screens().session().questionCount();
}

void TestMainPage::refreshControls()
{
    const ExamSessionService &session = screens().session();
    const qint64 current = session.position();
    const qint64 total = session.questionCount();
    const bool onLast = current >= total - 1;
    const bool live = session.isLive();

    QWidget *focused = focusWidget();
    m_previous->setVisible(current >= 1);
    m_progress->setText(QString::number(current + 1) + QStringLiteral(" / ") + QString::number(total));
    m_next->setVisible(!onLast);
    m_submit->setVisible(onLast && live);
    m_exit->setVisible(onLast && !live);
    const bool saving = isSaving();
    // While the run is being stored, Submit and End wait and say so.
    DisabledReason::apply(m_submit, !saving, S::current().run_saving());
    DisabledReason::apply(m_end, !saving, S::current().run_saving(), S::current().run_end_tooltip());
    // Out of time, a live run takes no more answers: it waits to be submitted as it stood.
    m_questions->setEnabled(!live || !session.visit().isTimeUp());
    // A hidden button hands the focus to the screen, never to its neighbour: pressing Enter
    // again on what was Next must not submit the run.
    if (focused && !focused->isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TestMainPage::showQuestion(qsizetype index)
{
    screens().session().goTo(index);
}

void TestMainPage::previousQuestion()
{
    const qint64 current = screens().session().position();
    if (current < 1)
        return;
    showQuestion(current - 1);
}

void TestMainPage::nextQuestion()
{
    const ExamSessionService &session = screens().session();
    if (session.position() >= session.questionCount() - 1)
        return; // the last question offers Submit or Exit, never through a key
    showQuestion(session.position() + 1);
}

void TestMainPage::_jumpToQuestion(int index)
{
    const qsizetype count = screens().session().run().exam.Questions.size();
    if (count == 0)
        return;
    showQuestion(std::clamp<qsizetype>(index, 0, count - 1));
}

void TestMainPage::exitReview()
{
    screens().session().leaveReview();
    pushHomepage();
}

// The runner's keys rest while one of its dialogs is open: the dialog's own keys (Escape,
// arrows) must not be taken by the screen below.
void TestMainPage::setShortcutsEnabled(bool enabled)
{
    for (QShortcut *shortcut : std::as_const(m_shortcuts))
        shortcut->setEnabled(enabled);
}

QCoro::Task<> TestMainPage::openNavigator()
{
    QPointer<TestMainPage> self(this);
    auto *dialog = new ExamListSelect(screens().session(), true, [this](int index) { _jumpToQuestion(index); }, this, m_navigatorFilter);
    setShortcutsEnabled(false);
    co_await AwaitableDialog::open(dialog);
    if (self)
        setShortcutsEnabled(true);
}

void TestMainPage::stopFollowingRun()
{
    m_clock->stop();
    disconnect(&screens().session(), nullptr, this, nullptr);
    m_pageController->blockSignals(true);
}

void TestMainPage::refreshSaving()
{
    m_busy->setVisible(isSaving());
    refreshControls();
}

// Tells a save that stored nothing in a dialog over `alertParent` (the runner when null).
QCoro::Task<> TestMainPage::tellNotStored(QString failure, QPointer<QWidget> alertParent)
{
    auto *alert = new AlertDialog(S::current().run_save_failed_title(), failure, alertParent ? alertParent.data() : this);
    alert->setObjectName(QStringLiteral("saveFailedDialog"));
    alert->addAction(S::current().txt_ok(), QStringLiteral("okButton"), QDialog::Accepted);
    co_await AwaitableDialog::open(alert);
}

QCoro::Task<> TestMainPage::submit()
{
    co_await finishRun();
}

QCoro::Task<> TestMainPage::submitAtTimeUp()
{
    const ExamSessionService &session = screens().session();
    // A save under way ends the visit itself: a finishing save is the submission, a suspension
    // is followed by it.
    if (!mounted() || !session.isLive() || session.visit().isSaving() || session.run().examHistory.not_finish == 0)
        co_return;
    closeDialogs();
    refreshControls();
    Toast::toast(this, S::current().timed_time_up());
    co_await finishRun();
}

void TestMainPage::closeDialogs()
{
    // Every dialog of the window, the keys overlay too; closing one dialog may take the dialogs
    // it holds with it.
    QList<QPointer<QDialog>> dialogs;
    for (QDialog *dialog : window()->findChildren<QDialog *>())
        dialogs.append(dialog);
    for (const QPointer<QDialog> &dialog : std::as_const(dialogs))
        if (dialog && dialog->isVisible())
            dialog->reject();
}

// The one way the runner finishes a run (Submit, End Exam, the time running out): the session
// stores it, then the report takes the runner's place; a failure is told over `dialog` (the
// End dialog) or the runner, and the run stays.
QCoro::Task<> TestMainPage::finishRun(QPointer<InterruptedDialog> dialog)
{
    QPointer<TestMainPage> self(this);
    ExamSessionService &session = screens().session();
    QCoro::Task<ExamSessionService::SaveOutcome> saving = session.submitRun();
    if (dialog && session.visit().isSaving())
        dialog->setBusy(true);
    refreshSaving();
    const ExamSessionService::SaveOutcome outcome = co_await std::move(saving);
    if (!self)
        co_return;
    refreshSaving();
    if (outcome.result == ExamSessionService::SaveOutcome::Result::Refused)
        co_return;
    if (!outcome.stored()) {
        if (dialog)
            dialog->setBusy(false);
        // Named before the wait: a temporary in an awaited expression may be destroyed twice.
        const QPointer<QWidget> alertParent = dialog ? static_cast<QWidget *>(dialog.data()) : this;
        QCoro::Task<> telling = tellNotStored(outcome.failure, alertParent);
        co_await std::move(telling);
        co_return;
    }
    if (!mounted())
        co_return;
    // The report takes the runner's place; the dialog goes with the runner, which no longer
    // follows the run (the report's review would rebuild its first page for nothing).
    if (dialog)
        dialog->hide();
    stopFollowingRun();
    pushRePage(screens().testReportsPage(outcome.visitSeconds));
}

QCoro::Task<> TestMainPage::end()
{
    if (isSaving())
        co_return;
    QPointer<TestMainPage> self(this);
    if (screens().session().run().examHistory.not_finish.value_or(1) != 0) {
        const bool leave = co_await showInterruptedDialog();
        if (!self || !mounted())
            co_return;
        if (leave)
            pushHomepage();
        co_return;
    }
    pushHomepage();
}

QCoro::Task<bool> TestMainPage::showInterruptedDialog()
{
    auto *dialog = new InterruptedDialog(this);
    QPointer<InterruptedDialog> guarded(dialog);
    connect(dialog, &InterruptedDialog::suspendRequested, this, [this, guarded] { suspendFrom(guarded); });
    connect(dialog, &InterruptedDialog::cancelExamRequested, this, [this, guarded] { cancelExamFrom(guarded); });
    connect(dialog, &InterruptedDialog::endExamRequested, this, [this, guarded] { finishRun(guarded); });
    QPointer<TestMainPage> self(this);
    setShortcutsEnabled(false);
    const int result = co_await AwaitableDialog::open(dialog);
    if (self)
        setShortcutsEnabled(true);
    co_return result == QDialog::Accepted;
}

QCoro::Task<> TestMainPage::suspendFrom(QPointer<InterruptedDialog> dialog)
{
    QPointer<TestMainPage> self(this);
    QCoro::Task<ExamSessionService::SaveOutcome> saving = screens().session().suspendRun();
    if (dialog && screens().session().visit().isSaving())
        dialog->setBusy(true);
    refreshSaving();
    const ExamSessionService::SaveOutcome outcome = co_await std::move(saving);
    if (!self)
        co_return;
    refreshSaving();
    if (dialog)
        dialog->setBusy(false);
    if (outcome.submitNow) {
        // The time ran out while the run was being suspended: it is submitted instead.
        if (dialog)
            dialog->reject();
        submitAtTimeUp();
        co_return;
    }
    if (outcome.result == ExamSessionService::SaveOutcome::Result::NotStored) {
        // Named before the wait: a temporary in an awaited expression may be destroyed twice.
        const QPointer<QWidget> alertParent = dialog ? static_cast<QWidget *>(dialog.data()) : this;
        QCoro::Task<> telling = tellNotStored(outcome.failure, alertParent);
        co_await std::move(telling);
        co_return;
    }
    if (outcome.stored() && dialog)
        dialog->done(QDialog::Accepted);
}

void TestMainPage::cancelExamFrom(const QPointer<InterruptedDialog> &dialog)
{
    if (!screens().session().cancelRun())
        return;
    if (dialog)
        dialog->done(QDialog::Accepted);
}
