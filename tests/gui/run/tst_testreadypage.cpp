// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/app/Preferences.h"
#include "core/app/TimeLimitPreference.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "gui/navigation/Navigator.h"
#include "gui/runs/QuestionsRangeDialog.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RangeSliderHandle.h"
#include "gui/widgets/ToggleSwitch.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

// Drives the setup screen of an exam run in a real AppRoot window and checks what it hands over to
// the run. Typically a test imports an exam, prepares a run on its row, opens the screen with
// openSetup(), works the controls by key, click or accessibility action, and presses Start. The
// outcome is then read from shared state, mainly Global::initExam and ExamSessionService. Because
// the screen shows whatever run is ready when it opens, prepare() has to come before openSetup().
Q_DECLARE_METATYPE(ThemeLook)

using namespace RunFixture;

namespace {

// Reduces questions to their IDs in run order, so that one QCOMPARE checks both which questions a
// run holds and their sequence. A question without an ID becomes 0, which matches none of the
// ranges expected here, as they start at 1 or later.
QList<qint64> ids(const QuestionList &questions)
{
    QList<qint64> result;
    for (const QuestionPtr &question : questions)
        result.append(question->ID.value_or(0));
    return result;
}

// Builds the expected counterpart of ids(): both ends are included, so idRange(5, 20) has 16
// entries. A first above last gives an empty list.
QList<qint64> idRange(qint64 first, qint64 last)
{
    QList<qint64> result;
    for (qint64 id = first; id <= last; ++id)
        result.append(id);
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot once per row of its
// _data namesake. The two helpers are not slots, so they are not run as tests.
class TestTestReadyPage : public RunScreenTest
{
    Q_OBJECT

private slots:
    void wholeExamByDefault();
    void rangeDialog_data();
    void rangeDialog();
    void showAnswerReachesTheRun();
    void randomShufflesTheRange();
    void switchesFollowAScreenReadersToggle();
    void titleBlock_data();
    void titleBlock();
    void notPreparedGoesHome();
    void examWithoutQuestionsOffersNoStart();
    void unreadableCopyIsSaid();
    void secondStartBeginsAfresh();
    void controlsHaveNames();
    void timeLimitIsOffAndProposed_data();
    void timeLimitIsOffAndProposed();
    void timeLimitFromTheKeyboardReachesTheRun();
    void minutesOffLookDisabledAndSayWhy_data();
    void minutesOffLookDisabledAndSayWhy();
    void timeLimitRememberedPerExam();
    void proposedLimitFollowsTheRunSetUp_data();
    void proposedLimitFollowsTheRunSetUp();

private:
    // The setup screen on the prepared run, once the stored copy is decoded.
    TestReadyPage *openSetup();
    QuestionsRangeDialog *openRangeDialog(TestReadyPage *page);

};

// Builds a new window each time and assigns it to m_root, which destroys the previous one. Pages
// and dialogs taken from an earlier call are dangling afterwards and must be fetched again. The
// result is null when the navigator shows some other screen, as notPreparedGoesHome() expects.
TestReadyPage *TestTestReadyPage::openSetup()
{
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testReadyPage());
    m_root->resize(1000, 700);
    m_root->show();
    auto *page = qobject_cast<TestReadyPage *>(m_root->navigator()->current());
    // Decoding finishes after the page is shown, so the wait ends on either outcome: the exam is
    // decoded, or the setupNote label reports a refusal. A timeout just logs a warning and the
    // page is still returned, so tests check isDecoded() where it matters.
    if (page && !QTest::qWaitFor([page] { return page->isDecoded() || page->findChild<QLabel *>(QStringLiteral("setupNote")); }))
        qWarning("openSetup: the exam was neither decoded nor refused");
    return page;
}

// Clicks the setting button and polls until the dialog exists and is visible. The pointer is
// assigned inside the condition, so after a timeout the result may be null or a dialog that is
// still hidden.
QuestionsRangeDialog *TestTestReadyPage::openRangeDialog(TestReadyPage *page)
{
    page->settingButton()->click();
    QuestionsRangeDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = page->findChild<QuestionsRangeDialog *>()) && dialog->isVisible(); }))
        qWarning("openRangeDialog: the dialog did not show");
    return dialog;
}

void TestTestReadyPage::wholeExamByDefault()
{
    prepare(importRow(singleChoiceExam(40)));
    ExamSessionService::instance().pinAnswers(true); // left over from an earlier visit
    TestReadyPage *page = openSetup();
    QVERIFY(page && page->isDecoded());
    // Opening the setup screen has to clear the pin set above, or the new run would begin with its
    // answers showing.
    QVERIFY(!ExamSessionService::instance().answerDisplay().pinned);
    QCOMPARE(page->rangeLabel()->text(), QStringLiteral("1 - 40"));
    // The label holds caption and value in one text with no space between them, hence the joined
    // words here and for the version.
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("questionCountLabel"))->text(), QStringLiteral("Questions40"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("versionLabel"))->text(), QStringLiteral("Version2.1"));
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    QCOMPARE(dialog->slider()->minimum(), 1);
    QCOMPARE(dialog->slider()->maximum(), 40);
    dialog->reject();
    // A closed dialog may be deleted or merely hidden, and both count as gone.
    QTRY_VERIFY(!page->findChild<QuestionsRangeDialog *>() || !page->findChild<QuestionsRangeDialog *>()->isVisible());

    page->startButton()->click();
    // The setup screen stays on the stack below the runner, which is what lets other tests pop
    // back to it and start again.
    QCOMPARE(screenNames(m_root->navigator()), (QStringList{"TestReadyPage", "TestMainPage"}));
    const InitExam &run = Global::initExam;
    QVERIFY(run.isStart);
    QCOMPARE(ids(run.exam.Questions), idRange(1, 40));
    // A run over the full range is stored with mode 1, a shorter one with mode 0, as rangeDialog()
    // checks. The stored range has no spaces, unlike the label.
    QCOMPARE(run.examHistory.test_mode, std::optional<qint64>(1));
    QCOMPARE(run.examHistory.test_range, std::optional<QString>("1-40"));
}

void TestTestReadyPage::rangeDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("runLength");
    // Both ends count: 20 - 5 + 1 = 16 questions. After Cancel the handles' moves must leave no
    // trace, so the label and the run stay at 40.
    QTest::newRow("Accept") << true << "5 - 20" << 16;
    QTest::newRow("Cancel") << false << "1 - 40" << 40;
}

// Moves the handles the same way for both rows and differs only in the button pressed, so the rows
// show that the choice takes effect on Accept and not while dragging.
void TestTestReadyPage::rangeDialog()
{
    QFETCH(bool, accept);
    QFETCH(QString, label);
    QFETCH(int, runLength);
    prepare(importRow(singleChoiceExam(40)));
    TestReadyPage *page = openSetup();
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    QVERIFY(dialog);

    // From the keyboard: the first handle up by four, the last one down from 40 to 20.
    RangeSliderHandle *first = dialog->slider()->lowerHandle();
    RangeSliderHandle *last = dialog->slider()->upperHandle();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(first, Qt::Key_Right);
    // End sends the upper handle to 40 first, so that twenty steps left land on 20 wherever it
    // stood before.
    QTest::keyClick(last, Qt::Key_End);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(last, Qt::Key_Left);
    QCOMPARE(dialog->rangeText()->text(), QStringLiteral("5 - 20"));
    (accept ? dialog->acceptButton() : dialog->cancelButton())->click();
    // Polled, because the label may change some time after the click has returned.
    QTRY_COMPARE(page->rangeLabel()->text(), label);

    page->startButton()->click();
    QCOMPARE(Global::initExam.exam.Questions.size(), runLength);
    if (accept) {
        QCOMPARE(ids(Global::initExam.exam.Questions), idRange(5, 20));
        QCOMPARE(Global::initExam.examHistory.test_mode, std::optional<qint64>(0));
        // A later dialog starts from the chosen range.
        m_root->navigator()->pop();
        // The earlier dialog pointer is not reused: the button is clicked again and the dialog
        // looked up anew.
        dialog = openRangeDialog(page);
        QCOMPARE(dialog->slider()->lowerValue(), 5);
        QCOMPARE(dialog->slider()->upperValue(), 20);
    }
}

// The switch must act at once on the session's pin and also be written into the run's settings.
// The pin is checked again after Start, because starting must not reset it.
void TestTestReadyPage::showAnswerReachesTheRun()
{
    prepare(importRow(singleChoiceExam(3)));
    TestReadyPage *page = openSetup();
    page->showAnswerSwitch()->setFocus();
    QTest::keyClick(page->showAnswerSwitch(), Qt::Key_Space);
    QVERIFY(page->showAnswerSwitch()->isChecked());
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    page->startButton()->click();
    QVERIFY(Global::initExam.examSetting.isShowanswer);
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    QVERIFY(qobject_cast<TestMainPage *>(m_root->navigator()->current()));
}

void TestTestReadyPage::randomShufflesTheRange()
{
    prepare(importRow(examOfKinds(30)));
    TestReadyPage *page = openSetup();
    page->randomSwitch()->click();
    QVERIFY(page->isRandom());
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    dialog->slider()->setValues(11, 30);
    dialog->acceptButton()->click();
    QTRY_COMPARE(page->rangeLabel()->text(), QStringLiteral("11 - 30"));
    page->startButton()->click();
    QList<qint64> run = ids(Global::initExam.exam.Questions);
    // The order is random, so the IDs are sorted before comparing. Equality with 11 to 30 then
    // proves that the shuffle lost, repeated or added no question. That the order changed is not
    // asserted, since a shuffle can also return the original order.
    std::sort(run.begin(), run.end());
    QCOMPARE(run, idRange(11, 30));
    QVERIFY(Global::initExam.examSetting.isRandom);
    // The imported exam is never touched: its stored copy still holds every question.
    QCOMPARE(page->exam().Questions.size(), 30);
}

// The switches act on their state, whatever changed it: a screen reader's Toggle as well.
void TestTestReadyPage::switchesFollowAScreenReadersToggle()
{
    prepare(importRow(singleChoiceExam(3)));
    TestReadyPage *page = openSetup();
    // Performs the accessibility action directly, with no mouse or key event, so a page that
    // listened to clicks alone would fail. QVERIFY contains a plain return, so the lambda has to
    // return void.
    const auto toggle = [](QWidget *control) {
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(control);
        QVERIFY(element && element->actionInterface());
        element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(page->showAnswerSwitch());
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    toggle(page->randomSwitch());
    QVERIFY(page->isRandom());
    toggle(page->randomSwitch());
    QVERIFY(!page->isRandom());
    // The third toggle leaves the random switch on after on and off, so the started run must be
    // both random and showing answers.
    toggle(page->randomSwitch());
    page->startButton()->click();
    QVERIFY(Global::initExam.examSetting.isRandom);
    QVERIFY(Global::initExam.examSetting.isShowanswer);
}

void TestTestReadyPage::titleBlock_data()
{
    QTest::addColumn<bool>("withTitle");
    QTest::newRow("with ExamTitle") << true;
    QTest::newRow("without ExamTitle") << false;
}

// Without a title the label must not exist at all; an empty label would still be found by name and
// fail the comparison with withTitle.
void TestTestReadyPage::titleBlock()
{
    QFETCH(bool, withTitle);
    Exam exam = singleChoiceExam(2);
    if (!withTitle)
        exam.ExamTitle.reset();
    prepare(importRow(exam));
    TestReadyPage *page = openSetup();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("examCodeLabel"))->text(), QStringLiteral("Exam: CLD-101"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("examTitleLabel")) != nullptr, withTitle);
}

// Here prepare() is deliberately not called. The navigator then shows MainPage instead, so the
// cast in openSetup() yields null, and the stack holds that one screen with no setup page beneath
// it.
void TestTestReadyPage::notPreparedGoesHome()
{
    TestReadyPage *page = openSetup();
    QVERIFY(!page);
    QCOMPARE(screenNames(m_root->navigator()), QStringList{"MainPage"});
}

// An exam with no questions decodes properly, which sets it apart from an unreadable copy. The
// start and setting buttons are then not created, so their accessors return null and callers must
// check them.
void TestTestReadyPage::examWithoutQuestionsOffersNoStart()
{
    prepare(importRow(singleChoiceExam(0)));
    TestReadyPage *page = openSetup();
    QVERIFY(page && page->isDecoded());
    QVERIFY(!page->startButton());
    QVERIFY(!page->settingButton());
    QVERIFY(page->findChild<QLabel *>(QStringLiteral("noQuestionsNote"))->isVisible());
}

void TestTestReadyPage::unreadableCopyIsSaid()
{
    ExamList row = importRow(singleChoiceExam(3));
    // The row is changed in memory after the import and before prepare(), so the page gets a copy
    // it cannot decode while the rest of the row stays valid.
    row.full_exam = QStringLiteral("bm90IGFuIGV4YW0=");
    prepare(row);
    TestReadyPage *page = openSetup();
    QVERIFY(page);
    QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("setupNote")));
    QVERIFY(!page->isDecoded());
    QVERIFY(!page->startButton());
}

// Answers the first question of a run, goes back and starts again from the same setup page. The
// chosen range 3 to 7 must survive, but the answer must not, so a start may not hand out question
// objects still carrying the previous run's choices.
void TestTestReadyPage::secondStartBeginsAfresh()
{
    prepare(importRow(singleChoiceExam(10)));
    TestReadyPage *page = openSetup();
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    dialog->slider()->setValues(3, 7);
    dialog->acceptButton()->click();
    QTRY_COMPARE(page->rangeLabel()->text(), QStringLiteral("3 - 7"));
    page->startButton()->click();
    RunFixture::answerCorrectly(*Global::initExam.exam.Questions[0]);
    m_root->navigator()->pop();
    page->startButton()->click();
    QCOMPARE(ids(Global::initExam.exam.Questions), idRange(3, 7));
    QVERIFY(!Global::initExam.exam.Questions[0]->selectedOption);
}

// The page is checked first and the dialog separately once it is open, because it is not on show
// before that.
void TestTestReadyPage::controlsHaveNames()
{
    prepare(importRow(singleChoiceExam(12)));
    TestReadyPage *page = openSetup();
    QVERIFY_ACCESSIBLE_NAMES(page);
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    QVERIFY_ACCESSIBLE_NAMES(dialog);
}

void TestTestReadyPage::timeLimitIsOffAndProposed_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("minutes");
    // The proposal is a minute and a half per question, rounded up and capped at 600 minutes: 1
    // question gives 1.5, so 2; 40 give 60; 401 give 601.5, so 600.
    QTest::newRow("1 question") << 1 << 2;
    QTest::newRow("40 questions") << 40 << 60;
    QTest::newRow("401 questions") << 401 << 600;
}

void TestTestReadyPage::timeLimitIsOffAndProposed()
{
    QFETCH(int, questions);
    QFETCH(int, minutes);
    prepare(importRow(singleChoiceExam(questions)));
    TestReadyPage *page = openSetup();
    QVERIFY(!page->timeLimitSwitch()->isChecked());
    QVERIFY(!page->timeLimitMinutes()->isEnabled());
    QCOMPARE(page->timeLimitMinutes()->value(), minutes);
    page->startButton()->click();
    QVERIFY(!Global::initExam.examSetting.isTimed());
    // Compared as text, so key order and spacing count too. An untimed run writes no time keys at
    // all rather than zero values.
    QCOMPARE(Global::initExam.examHistory.exam_setting,
             QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":%1,"isShowanswer":false})").arg(questions));
}

void TestTestReadyPage::minutesOffLookDisabledAndSayWhy_data()
{
    // A column of this type needs the Q_DECLARE_METATYPE at the top of the file, since Qt Test
    // stores row values by metatype.
    QTest::addColumn<ThemeLook>("look");
    QTest::newRow("light") << ThemeLook::Light;
    QTest::newRow("dark") << ThemeLook::Dark;
    QTest::newRow("high contrast") << ThemeLook::HighContrast;
}

// The minutes while the limit is off: drawn as off in every look, the reason in the tooltip and
// the accessible description; switched on, the field's own tooltip is back.
void TestTestReadyPage::minutesOffLookDisabledAndSayWhy()
{
    QFETCH(ThemeLook, look);
    AppTheme::use(look);
    prepare(importRow(singleChoiceExam(10)));
    TestReadyPage *page = openSetup();
    QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    QSpinBox *minutes = page->timeLimitMinutes();
    QVERIFY(!minutes->isEnabled());
    QCOMPARE(minutes->toolTip(), S::current().timed_minutes_off());
    QCOMPARE(minutes->accessibleDescription(), S::current().timed_minutes_off());
    // The pictures are compared only for being different. This catches a style that draws the
    // disabled field just like the enabled one, without fixing what either looks like.
    const QImage off = minutes->grab().toImage();

    page->timeLimitSwitch()->click();
    QVERIFY(minutes->isEnabled());
    QCOMPARE(minutes->toolTip(), S::current().timed_minutes_name());
    QVERIFY(minutes->accessibleDescription().isEmpty());
    QVERIFY(minutes->grab().toImage() != off);

    // The Start button has a disabled look too.
    QPushButton *start = page->startButton();
    const QImage enabled = start->grab().toImage();
    start->setEnabled(false);
    QVERIFY(start->grab().toImage() != enabled);
    // The look is set for the application, not for this window, so Light is put back for the tests
    // that follow.
    AppTheme::use(ThemeLook::Light);
}

void TestTestReadyPage::timeLimitFromTheKeyboardReachesTheRun()
{
    prepare(importRow(singleChoiceExam(40)));
    TestReadyPage *page = openSetup();
    // A shorter range proposes a shorter limit while the limit is off.
    QuestionsRangeDialog *dialog = openRangeDialog(page);
    dialog->slider()->setValues(1, 10);
    dialog->acceptButton()->click();
    QTRY_COMPARE(page->rangeLabel()->text(), QStringLiteral("1 - 10"));
    // Ten questions at a minute and a half each give 15, replacing the 60 proposed for the full
    // 40.
    QCOMPARE(page->timeLimitMinutes()->value(), 15);

    m_root->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
    page->timeLimitSwitch()->setFocus();
    QTest::keyClick(page->timeLimitSwitch(), Qt::Key_Space);
    QVERIFY(page->timeLimitSwitch()->isChecked());
    QVERIFY(page->timeLimitMinutes()->isEnabled());
    // Tab skips disabled widgets, so the focus reaches the minutes only because the switch has
    // just enabled them.
    QTest::keyClick(page->timeLimitSwitch(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page->timeLimitMinutes());
    // Selecting the old value makes the typed digit replace it; otherwise the 2 would be added to
    // the 15. Up then steps from 2 to 3.
    page->timeLimitMinutes()->selectAll();
    QTest::keyClicks(page->timeLimitMinutes(), QStringLiteral("2"));
    QTest::keyClick(page->timeLimitMinutes(), Qt::Key_Up);
    QCOMPARE(page->timeLimitMinutes()->value(), 3);
    // Typed beyond ten hours: the field keeps to its limits.
    page->timeLimitMinutes()->selectAll();
    QTest::keyClicks(page->timeLimitMinutes(), QStringLiteral("9999"));
    QVERIFY(page->timeLimitMinutes()->value() <= 600);
    page->timeLimitMinutes()->setValue(2);

    page->startButton()->click();
    QVERIFY(Global::initExam.examSetting.isTimed());
    // The field counts minutes and the run counts seconds: 2 * 60 = 120. The full time is still
    // left right after the start, so both stored keys hold 120.
    QCOMPARE(Global::initExam.examSetting.timeLimitSec, std::optional<qint64>(120));
    QCOMPARE(ExamSessionService::instance().secondsLeft(), 120);
    QCOMPARE(Global::initExam.examHistory.exam_setting,
             QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":10,"isShowanswer":false,"timeLimitSec":120,"remainingSec":120})"));
}

// Starts exam RUN-1 with a 45 minute limit, then opens RUN-2, then RUN-1 again. The second exam
// must be unaffected: its switch is off and it proposes 8 * 1.5 = 12 minutes. The first must come
// back switched on at 45 instead of its proposed 60.
void TestTestReadyPage::timeLimitRememberedPerExam()
{
    const ExamList first = importRow(singleChoiceExam(40, QStringLiteral("RUN-1")));
    const ExamList second = importRow(singleChoiceExam(8, QStringLiteral("RUN-2")));
    prepare(first);
    TestReadyPage *page = openSetup();
    // A screen reader's Toggle switches it on as a key or a click does.
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(page->timeLimitSwitch());
    QVERIFY(element && element->actionInterface());
    element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(page->timeLimitMinutes()->isEnabled());
    page->timeLimitMinutes()->setValue(45);
    page->startButton()->click();

    prepare(second);
    page = openSetup();
    QVERIFY(!page->timeLimitSwitch()->isChecked());
    QCOMPARE(page->timeLimitMinutes()->value(), 12);

    prepare(first);
    // The page must be taken anew, as openSetup() has just destroyed the window that held the old
    // one.
    page = openSetup();
    QVERIFY(page->timeLimitSwitch()->isChecked());
    QCOMPARE(page->timeLimitMinutes()->value(), 45);
    QVERIFY_ACCESSIBLE_NAMES(page);
    QCOMPARE(page->timeLimitMinutes()->accessibleName(), QStringLiteral("Time limit in minutes"));
    QCOMPARE(page->timeLimitSwitch()->accessibleName(), QStringLiteral("Time limit"));
}

void TestTestReadyPage::proposedLimitFollowsTheRunSetUp_data()
{
    QTest::addColumn<QString>("run"); // whole, range, missed, retry
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("remembered"); // what the preferences hold afterwards
    // The exam has 65 questions, and on:90 is remembered for it; each run is started on: 20.
    QTest::newRow("whole exam: the remembered choice") << "whole" << true << 90 << "on:20";
    QTest::newRow("questions 1 to 10") << "range" << false << 15 << "on:90";
    QTest::newRow("the 20 missed most") << "missed" << false << 30 << "on:90";
    QTest::newRow("a retry of 4") << "retry" << false << 6 << "on:90";
}

// The limit offered is a minute and a half a question of the run it is for; the exam's remembered
// choice is for whole-exam runs, and only they change it.
void TestTestReadyPage::proposedLimitFollowsTheRunSetUp()
{
    QFETCH(QString, run);
    QFETCH(bool, timed);
    QFETCH(int, minutes);
    QFETCH(QString, remembered);
    const QString code = QStringLiteral("LIMIT-65");
    const ExamList row = importRow(singleChoiceExam(65, code));
    // Stores the choice before the page opens, since the page reads it to fill in the switch and
    // the minutes.
    QVERIFY(TimeLimitPreference::save(code, {.timed = true, .minutes = 90}));
    if (run == u"missed" || run == u"retry") {
        // A finished run with 4 questions wrong for the retry, 25 for the missed ones.
        startRun(row, {false, 1, 65, false});
        // Questions left unanswered count as wrong: 65 - 61 = 4 for the retry and 65 - 40 = 25 for
        // the missed ones. With 25 available, the 20 checked later is not merely the number of
        // missed questions.
        for (int i = 0; i < (run == u"retry" ? 61 : 40); ++i)
            answerCorrectly(*Global::initExam.exam.Questions[i]);
        // The save must be finished before the retry or the ranking of missed questions is built
        // from that run.
        SyncWait::wait(RunSaver::saveExamHistory(true, 1));
        // readyRetry() itself makes the run ready and returns its question count, so this branch
        // does not call prepare(), which would replace the retry with the whole exam.
        if (run == u"retry")
            QCOMPARE(ExamSessionService::instance().readyRetry(row, ExamSessionService::instance().finishedRun()), 4);
        else
            prepare(row);
    } else {
        prepare(row);
    }
    TestReadyPage *page = openSetup();
    QVERIFY(page);
    if (run == u"range") {
        QuestionsRangeDialog *dialog = openRangeDialog(page);
        dialog->slider()->setValues(1, 10);
        dialog->acceptButton()->click();
        QTRY_COMPARE(page->rangeLabel()->text(), QStringLiteral("1 - 10"));
    } else if (run == u"missed") {
        QVERIFY(page->missedSwitch());
        page->missedSwitch()->click();
        // The ranking arrives after the click, so the count and the proposed limit are read only
        // once it is ready.
        QTRY_VERIFY(page->isRankingReady());
        QCOMPARE(page->missedCount()->value(), 20);
    }
    QCOMPARE(page->timeLimitSwitch()->isChecked(), timed);
    QCOMPARE(page->timeLimitMinutes()->value(), minutes);
    QCOMPARE(page->setup().plannedCount(), run == u"whole" ? 65 : run == u"retry" ? 4 : run == u"missed" ? 20 : 10);

    // In the whole-exam row the remembered choice has already switched the limit on, and a click
    // there would turn it off.
    if (!page->timeLimitSwitch()->isChecked())
        page->timeLimitSwitch()->click();
    page->timeLimitMinutes()->setValue(20);
    page->startButton()->click();
    QTRY_VERIFY(qobject_cast<TestMainPage *>(m_root->navigator()->current()));
    QCOMPARE(ExamSessionService::instance().timeLimitSeconds(), 20 * 60);
    // Reads the raw preference, whose key is the prefix plus the exam code, to see whether Start
    // rewrote it: on:20 after the whole exam, still on:90 after a partial run.
    QCOMPARE(Global::prefs->getString(QStringLiteral("timeLimit_") + code).value_or(QString()), remembered);
}

// Supplies main() with an application object and runs the class. The moc include below is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTestReadyPage)
#include "tst_testreadypage.moc"
