// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/intake/FileOpenChannel.h"
#include "core/l10n/S.h"
#include "core/pictures/DragDropBoard.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ExamRepository.h"
#include "gui/importing/ExternalAxoFileService.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/navigation/Toast.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/DragDropPicture.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DragTile.h"
#include "gui/questions/DropTarget.h"
#include "gui/questions/HotAreaButton.h"
#include "gui/questions/HotAreaPicture.h"
#include "gui/questions/QuestionHeader.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/InterruptedDialog.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/CloseOnSignals.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/shell/ShortcutsOverlay.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/BusyDots.h"
#include "support/AccessibilityCheck.h"
#include "support/HeldWorkers.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QListView>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <csignal>

using namespace RunFixture;
using OptInt = std::optional<qint64>;

namespace {

// A window whose first screen is a new runner on the current run state, its clock stopped so
// the test drives it.
struct RunnerWindow
{
    // The first screen is built in the initializer list, so the run state has to be ready before a
    // RunnerWindow is made. Without a started run the home screen comes up instead and `runner()`
    // is null, hence the check.
    RunnerWindow()
        : root(testScreens(), testScreens().testMainPage())
    {
        root.resize(1000, 700);
        root.show();
        if (TestMainPage *opened = runner())
            opened->clock()->stop();
    }

    // Looked up anew on each call and null once another screen is on top, so a test should keep
    // the pointer only while the runner stays current.
    TestMainPage *runner() const { return qobject_cast<TestMainPage *>(root.navigator()->current()); }
    QStringList screens() const { return screenNames(root.navigator()); }
    // Opens a new runner on top (the state was continued meanwhile).
    TestMainPage *pushRunner()
    {
        // The caller continues a run first: the new runner is taken to be the current screen
        // straight after the push.
        root.navigator()->push(testScreens().testMainPage());
        runner()->clock()->stop();
        return runner();
    }

    AppRoot root;
};

// The dialog is found as a child of the runner and may appear after the click, so this polls until
// it is visible. On a timeout it returns null, which callers check with QVERIFY before they use
// it.
InterruptedDialog *openEndDialog(TestMainPage *runner)
{
    runner->endButton()->click();
    InterruptedDialog *dialog = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        dialog = runner->findChild<InterruptedDialog *>();
        return dialog && dialog->isVisible();
    });
    return opened ? dialog : nullptr;
}

// Imports the exam and starts a run on its row. A range end of 0, as in the default setting,
// stands for the last question: with `examOfKinds(5)` the range becomes 1 to 5. The setting's
// fields are, in order, shuffled, first question, last question and answers shown.
ExamList startedRun(const Exam &exam, ExamSetting setting = {false, 1, 0, false})
{
    const ExamList row = importRow(exam);
    if (setting.rangeIndexEnd == 0)
        setting.rangeIndexEnd = exam.Questions.size();
    startRun(row, setting);
    return row;
}

// The size is fixed at 120 x 40, so boxes placed at y 20 and y 100 do not overlap: the first one
// ends at 60.
Coordinate box(qint64 x, qint64 y, const QString &label)
{
    Coordinate coordinate;
    coordinate.PlaceX = x;
    coordinate.PlaceY = y;
    coordinate.SizeWidth = 120;
    coordinate.SizeHeight = 40;
    coordinate.Label = label;
    return coordinate;
}

// A question whose answer image "board.png" (800 x 200) is shown as its interactive picture.
QuestionPtr pictureQuestion(int id, qint64 type)
{
    auto question = std::make_shared<Questions>();
    question->ID = id;
    question->QuestionType = type;
    question->AskHtml = QStringLiteral("Place them<br/><img src=\"[HTTPPATH]board.png\" />");
    ImagesItems image;
    image.Category = ImagesItems::answerImageCategory;
    image.PictureName = QStringLiteral("board.png");
    image.Width = 800;
    image.Height = 200;
    if (type == Questions::dragAndDrop) {
        // Every second coordinate of each list takes part.
        image.SelectedCoordinates = {box(500, 20, "Compute"), box(500, 20, "Compute"), box(500, 100, "Storage"),
                                     box(500, 100, "Storage")};
        // Hence target n on the page belongs to entry 2n here: target 0 writes entry 0 and target
        // 1 writes entry 2, which is where the tests read the dropped labels.
        image.PlacedCoordinates = {box(20, 20, "Compute"), box(20, 20, "Compute"), box(20, 100, "Storage"),
                                   box(20, 100, "Storage")};
    } else {
        // For a hot area both selectable boxes take part, so the index on the page equals the
        // index in this list; "two" has no placed counterpart.
        image.SelectedCoordinates = {box(20, 20, "one"), box(20, 100, "two")};
        image.PlacedCoordinates = {box(20, 20, "one")};
    }
    question->ImagesItems = {image};
    return question;
}

// Single choice, multiple choice, drag and drop, hot area.
Exam pictureExam()
{
    // The first two kinds take indexes 0 and 1, so drag and drop is always index 2 and hot area
    // index 3; the picture tests jump to these numbers.
    Exam exam = examOfKinds(2);
    exam.Questions.append(pictureQuestion(3, Questions::dragAndDrop));
    exam.Questions.append(pictureQuestion(4, Questions::hotArea));
    return exam;
}

// What a screen reader or an automation tool does: the control's own accessible action.
void accessibleAction(QWidget *control, const QString &action)
{
    // A failing QVERIFY here records the failure but returns from this helper only, so the calling
    // test goes on. The action's name is looked up first because `doAction` reports nothing back.
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(control);
    QVERIFY(element);
    QVERIFY(element->actionInterface());
    QVERIFY2(element->actionInterface()->actionNames().contains(action), qPrintable(action));
    element->actionInterface()->doAction(action);
}

// Searched again on each call, since the page is built again when the eye or the bookmark is
// pressed and an older pointer would belong to the previous build.
DraggableWidget *dragDropView(TestMainPage *runner)
{
    return runner->questionsWidget()->findChild<DraggableWidget *>();
}

// The shade of a target's box (DraggableInfo::color); tinted: not the first build.
TargetShade targetColour(TestMainPage *runner, int target)
{
    // The target's drag id is the key into the board. A target without an entry yields the default
    // shade, the same value that the first build is expected to show.
    DraggableWidget *view = dragDropView(runner);
    const DraggableInfo *entry = view->board().entry(view->pictures().first()->targets().at(target)->dragId());
    return entry ? entry->color : TargetShade{};
}

// Expected shades after a rebuild: nothing dropped, a label dropped while answers are hidden, and
// the right label dropped while answers are shown. Only the last one carries a verdict.
const TargetShade empty{.tinted = true};
const TargetShade holding{.tinted = true, .holds = true};
const TargetShade holdsRight{.tinted = true, .holds = true, .verdict = Verdict::right};

// The seconds pass on the run clock, the runner's timer calling at each.
void tickSeconds(TestMainPage *runner, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        // The clock moves first, so that `tick()` already sees the new second; swapped, the runner
        // would lag one second behind and the exact titles would not match.
        ManualClock::active()->advance(1);
        runner->tick();
    }
}

} // namespace

// Each test prepares a run, opens it in a RunnerWindow, drives it through buttons, keys and ticks,
// and then reads the outcome from three places: the live state in `Global::initExam`, the stack of
// screens, and the rows of the store through `allRuns()`. A slot ending in `_data` supplies the
// rows for the test of the same name, which runs once for each row. Saving finishes later than the
// click, so its outcome is polled.
class TestTestMainPage : public RunScreenTest
{
    Q_OBJECT

private slots:
    void runOfOneQuestion_data();
    void runOfOneQuestion();
    void movingHidesARevealedAnswer_data();
    void movingHidesARevealedAnswer();
    void suspendAndContinueAtTheFurthestQuestion();
    void cancelExamOfANewRunLeavesNoRow();
    void visitsAddUpInTheRecord();
    void navigatorIndexIsClamped();
    void endFollowsTheMode_data();
    void endFollowsTheMode();
    void reviewEndsWithExit();
    void saveFailureIsToldAndLosesNothing_data();
    void saveFailureIsToldAndLosesNothing();
    void saveInProgressDisablesSaving();
    void keyboard();
    void enterOnNextNeverSubmits();
    void notStartedGoesHome();
    void picturesUseThePageWidth_data();
    void picturesUseThePageWidth();
    void dragDropTargetsKeepTheirColours();
    void screenReaderActionsAnswer();
    void fileFromOutsideWaitsForTheRun_data();
    void fileFromOutsideWaitsForTheRun();
    void controlsHaveNames();
    void timedClockCountsDownAndWarns();
    void timeUpSubmitsTheRun();
    void timeUpClosesOpenDialogs_data();
    void timeUpClosesOpenDialogs();
    void failedSaveAtTimeUpStopsAtZero();
    void saveUnderWayAtTimeUpIsWaitedFor();
    void suspendedTimedRunContinuesWithItsTimeLeft();
    void reportTimeIsTheStoredTime();
    void closingKeepsTheLiveRun_data();
    void closingKeepsTheLiveRun();
    void suspendedAtZeroIsSubmittedOnContinuing();
};

void TestTestMainPage::runOfOneQuestion_data()
{
    QTest::addColumn<bool>("review");
    QTest::newRow("live") << false;
    QTest::newRow("review") << true;
}

// A single question is first and last at once: there is nowhere to move, and the finishing button
// has to show from the start.
void TestTestMainPage::runOfOneQuestion()
{
    QFETCH(bool, review);
    startedRun(singleChoiceExam(1));
    // Review is entered before the window is built, so the runner opens in that mode.
    if (review)
        ExamSessionService::instance().enterReview();
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QVERIFY(!runner->previousButton()->isVisible());
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("1 / 1"));
    QVERIFY(!runner->nextButton()->isVisible());
    // On the last question exactly one of the two finishing buttons shows: Submit in a live run,
    // Exit in a review.
    QCOMPARE(runner->submitButton()->isVisible(), !review);
    QCOMPARE(runner->exitButton()->isVisible(), review);
}

void TestTestMainPage::movingHidesARevealedAnswer_data()
{
    QTest::addColumn<bool>("showAnswerSwitch");
    QTest::newRow("answers hidden between questions") << false;
    QTest::newRow("answers always shown") << true;
}

// A reveal holds for one question only. When the setting shows answers throughout, they are pinned
// and moving must not hide them.
void TestTestMainPage::movingHidesARevealedAnswer()
{
    QFETCH(bool, showAnswerSwitch);
    startedRun(examOfKinds(5), {false, 1, 5, showAnswerSwitch});
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QCOMPARE(ExamSessionService::instance().answerDisplay().pinned, showAnswerSwitch);
    ExamSessionService::instance().setRevealed(true); // the eye button
    runner->nextButton()->click();
    QCOMPARE(Global::initExam.currentQuestion, 1);
    // Moving falls back to the setting: in the first row the revealed answer goes from true to
    // false, in the second it stays true.
    QCOMPARE(Global::initExam.examSetting.isShowanswer, showAnswerSwitch);
    // Revealed once more, because going back has to hide it just as going forward does.
    ExamSessionService::instance().setRevealed(true);
    runner->previousButton()->click();
    QCOMPARE(Global::initExam.currentQuestion, 0);
    QCOMPARE(Global::initExam.examSetting.isShowanswer, showAnswerSwitch);
}

// The store keeps how many questions lie from the furthest one to the end, not the index. Of 40
// questions with index 25 reached, 40 - 25 = 15 are left, and continuing computes 40 - 15 = 25
// again, shown as "26 / 40".
void TestTestMainPage::suspendAndContinueAtTheFurthestQuestion()
{
    startedRun(singleChoiceExam(40));
    RunnerWindow window;
    window.runner()->_jumpToQuestion(25);
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QTRY_COMPARE(window.screens(), QStringList{"MainPage"});

    QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().not_finish, OptInt(1));
    QCOMPARE(runs.first().incomplete_count, OptInt(15));

    continueRun(runs.first());
    TestMainPage *runner = window.pushRunner();
    QCOMPARE(Global::initExam.currentQuestion, 25);
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("26 / 40"));

    // Back to question 5, suspended again: the earlier, smaller remainder stays.
    runner->_jumpToQuestion(4);
    // Index 4 alone would give 40 - 4 = 36 left; the stored value may only shrink, so 15 stays.
    dialog = openEndDialog(runner);
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    // Only the runner's departure is checked, since the home screen of the first suspension still
    // lies beneath it in the stack.
    QTRY_VERIFY(qobject_cast<TestMainPage *>(window.root.navigator()->current()) == nullptr);

    runs = allRuns();
    QCOMPARE(runs.size(), 1); // the continued run updates its row
    QCOMPARE(runs.first().incomplete_count, OptInt(15));
    continueRun(runs.first());
    QCOMPARE(window.pushRunner()->progressLabel()->text(), QStringLiteral("26 / 40"));
}

// Cancelling must leave nothing behind on either side: no row in the store and no started run in
// memory.
void TestTestMainPage::cancelExamOfANewRunLeavesNoRow()
{
    startedRun(examOfKinds(5));
    RunnerWindow window;
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    dialog->cancelExamButton()->click();
    QTRY_COMPARE(window.screens(), QStringList{"MainPage"});
    QVERIFY(allRuns().isEmpty());
    QVERIFY(!Global::initExam.isStart);
}

// In an untimed run the title and the report show the current visit, while the row adds the visits
// up. Here 600 seconds are stored at the suspension, the next visit starts at zero, and submitting
// after 207 more gives 600 + 207 = 807.
void TestTestMainPage::visitsAddUpInTheRecord()
{
    startedRun(singleChoiceExam(4));
    RunnerWindow window;
    tickSeconds(window.runner(), 600);
    QCOMPARE(window.runner()->appBar()->title(), QStringLiteral("00:10:00"));
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QTRY_COMPARE(window.screens(), QStringList{"MainPage"});
    QCOMPARE(allRuns().first().elapsed_sec, OptInt(600));

    continueRun(allRuns().first());
    TestMainPage *runner = window.pushRunner();
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:00:00"));
    tickSeconds(runner, 207);
    // Submit is offered on the last question, index 3 of 4.
    runner->_jumpToQuestion(3);
    runner->submitButton()->click();
    QTRY_VERIFY(qobject_cast<TestReportsPage *>(window.root.navigator()->current()));

    auto *report = qobject_cast<TestReportsPage *>(window.root.navigator()->current());
    QCOMPARE(report->takeSeconds(), 207);
    QCOMPARE(report->takesLabel()->text(), QStringLiteral("00:03:27"));
    const QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().elapsed_sec, OptInt(807));
    QCOMPARE(runs.first().not_finish, OptInt(0));
    // A submitted run has nothing incomplete, although no question was answered here.
    QCOMPARE(runs.first().incomplete_count, OptInt(0));
}

// Indexes out of range go to the nearest end: 55 becomes 39 in a run of 40, and -3 becomes 0.
void TestTestMainPage::navigatorIndexIsClamped()
{
    startedRun(singleChoiceExam(40));
    RunnerWindow window;
    window.runner()->_jumpToQuestion(55);
    QCOMPARE(Global::initExam.currentQuestion, 39);
    QCOMPARE(window.runner()->progressLabel()->text(), QStringLiteral("40 / 40"));
    QVERIFY(window.runner()->submitButton()->isVisible());
    window.runner()->_jumpToQuestion(-3);
    QCOMPARE(Global::initExam.currentQuestion, 0);
}

void TestTestMainPage::endFollowsTheMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dialogShown");
    QTest::newRow("live, never saved") << "new" << true;
    QTest::newRow("live, continued pause") << "paused" << true;
    QTest::newRow("review") << "finished" << false;
}

// End asks first while the run is live, whether it is new or a continued pause, and leaves a
// review at once. Backing out of the dialog has to keep the runner open.
void TestTestMainPage::endFollowsTheMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, dialogShown);
    startedRun(singleChoiceExam(3));
    if (mode != QLatin1String("new")) {
        // The same run as a stored one continued at its first question, without storing it.
        ExamHistory record = Global::initExam.examHistory;
        // 1 marks a paused run and 0 a finished one; a new run has no value here. With all 3
        // questions incomplete, continuing starts at 3 - 3 = index 0.
        record.not_finish = mode == QLatin1String("paused") ? 1 : 0;
        record.incomplete_count = record.exam_count;
        // Copied by value before `ready()`, because both are read from the global run state that
        // the following calls set up again.
        const Exam exam = Global::initExam.exam;
        const ExamSetting setting = Global::initExam.examSetting;
        ExamSessionService::instance().ready({.examHistory = record});
        ExamSessionService::instance().continueStart(exam, setting);
        QCOMPARE(Global::initExam.isModify, mode == QLatin1String("paused"));
    }
    RunnerWindow window;
    window.runner()->endButton()->click();
    if (dialogShown) {
        InterruptedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.runner()->findChild<InterruptedDialog *>()) && dialog->isVisible());
        dialog->cancelButton()->click();
        // The dialog is destroyed some time after it closes, so its absence is polled.
        QTRY_VERIFY(!window.runner()->findChild<InterruptedDialog *>());
        QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    } else {
        QTRY_COMPARE(window.screens(), QStringList{"MainPage"});
    }
    // Neither the dialog nor leaving a review stores anything, and the record made above was never
    // written.
    QVERIFY(allRuns().isEmpty());
}

void TestTestMainPage::reviewEndsWithExit()
{
    startedRun(singleChoiceExam(3));
    ExamSessionService::instance().enterReview();
    // Hides the answers on purpose: opening the runner in review must pin and show them again.
    ExamSessionService::instance().setRevealed(false);
    RunnerWindow window;
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    QVERIFY(Global::initExam.examSetting.isShowanswer);
    window.runner()->_jumpToQuestion(2);
    QVERIFY(window.runner()->exitButton()->isVisible());
    QVERIFY(!window.runner()->submitButton()->isVisible());
    window.runner()->exitButton()->click();
    // Checked without waiting, because leaving a review has no save to wait for.
    QCOMPARE(window.screens(), QStringList{"MainPage"});
    // The pin belongs to the review and must not carry over into a later run.
    QVERIFY(!ExamSessionService::instance().answerDisplay().pinned);
    QVERIFY(allRuns().isEmpty());
}

void TestTestMainPage::saveFailureIsToldAndLosesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Submit") << "submit";
    QTest::newRow("Suspend Exam") << "suspend";
    QTest::newRow("End Exam") << "end";
}

// The same failure is forced on three ways of saving. The run has to be left as if the button had
// not been pressed, and the same button must succeed once the store can be written. The run was
// never stored, so a row found too early or twice would show at once.
void TestTestMainPage::saveFailureIsToldAndLosesNothing()
{
    QFETCH(QString, way);
    startedRun(examOfKinds(5));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    runner->_jumpToQuestion(4);
    tickSeconds(runner, 30);
    // Remembered because a failed save must not shift the run's start time.
    const qint64 startedAt = Global::initExam.examHistory.exam_test_datetime.value();

    // Presses the button under test and returns the dialog it sits in, or null for Submit, which
    // has none. Each call opens a new dialog, so the one before has to be closed first.
    auto press = [&]() -> InterruptedDialog * {
        if (way == QLatin1String("submit")) {
            runner->submitButton()->click();
            return nullptr;
        }
        InterruptedDialog *dialog = openEndDialog(runner);
        (way == QLatin1String("suspend") ? dialog->suspendButton() : dialog->endExamButton())->click();
        return dialog;
    };

    setDatabaseReadOnly(true);
    InterruptedDialog *dialog = press();
    AlertDialog *alert = nullptr;
    // Searched from the window by object name, since this alert is not looked for under the runner
    // itself.
    QTRY_VERIFY((alert = runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")))
                && alert->isVisible());
    QVERIFY(alert->findChild<QLabel *>(QStringLiteral("alertText"))->text().contains(QStringLiteral("database")));
    alert->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    QTRY_VERIFY(!runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")));

    // Nothing stored, nothing changed, still on the runner (and in the dialog) to try again.
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QVERIFY(allRuns().isEmpty());
    const ExamHistory &record = Global::initExam.examHistory;
    // These fields are filled in for a save and must be empty again after a failed one; a leftover
    // id or status would make the retry treat the run as stored.
    QVERIFY(!record.id && !record.not_finish && !record.incomplete_count && !record.full_exam_is_saved);
    // The visit's 30 seconds are not added to the record until a save succeeds, so the retry
    // stores 30 and not 60.
    QCOMPARE(record.elapsed_sec, OptInt(0));
    QCOMPARE(record.exam_test_datetime, OptInt(startedAt));
    // Submit and End must leave the answers hidden after the failure, as they were before; the
    // suspend row is exempt from this check.
    QVERIFY(!Global::initExam.examSetting.isShowanswer || way == QLatin1String("suspend"));
    QVERIFY(Global::initExam.exam.Questions[0]->selectedOption.has_value());
    QVERIFY(!runner->isSaving());
    QVERIFY(runner->submitButton()->isEnabled());
    if (dialog) {
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->suspendButton()->isEnabled());
        // Waits until the old dialog is gone, or the search in the next `press()` could find it
        // instead of the new one.
        dialog->reject();
        QTRY_VERIFY(!runner->findChild<InterruptedDialog *>());
    }

    // Writable again: the retry stores the visit once.
    setDatabaseReadOnly(false);
    press();
    QTRY_VERIFY(window.screens() != QStringList{"TestMainPage"});
    const QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().elapsed_sec, OptInt(30));
    QCOMPARE(runs.first().not_finish, OptInt(way == QLatin1String("suspend") ? 1 : 0));
}

// A save holds the runner: until it is done, no button or key may start a second save or open the
// End dialog. Only then does the report come up, with exactly one stored row.
void TestTestMainPage::saveInProgressDisablesSaving()
{
    startedRun(singleChoiceExam(2));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    runner->_jumpToQuestion(1);
    // The workers are held busy, so the save surely waits for its encoding.
    HeldWorkers workers;
    runner->submitButton()->click();
    QVERIFY(runner->isSaving());
    QVERIFY(!runner->submitButton()->isEnabled());
    QVERIFY(!runner->endButton()->isEnabled());
    // Both say why they wait, to the eye and to a screen reader.
    for (QPushButton *waiting : {runner->submitButton(), runner->endButton()}) {
        QCOMPARE(waiting->toolTip(), S::current().run_saving());
        QCOMPARE(waiting->accessibleDescription(), S::current().run_saving());
    }
    QVERIFY(runner->busyIndicator()->isVisible());
    runner->end(); // Escape during the save: nothing
    QVERIFY(!runner->findChild<InterruptedDialog *>());
    // Lets the encoding go on; the rest of the save needs the event loop, which the polling below
    // keeps running.
    workers.release();
    QTRY_VERIFY(qobject_cast<TestReportsPage *>(window.root.navigator()->current()));
    QCOMPARE(allRuns().size(), 1);
}

// Arrows and page keys move one question and stop at the last one. Ctrl+L opens the navigator, and
// Escape opens the End dialog or closes whichever dialog is in front. Focus matters throughout:
// keys reach the runner only while its window is active, so each change of window is waited for
// before the next key.
void TestTestMainPage::keyboard()
{
    startedRun(singleChoiceExam(3));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QVERIFY(QTest::qWaitForWindowActive(&window.root));
    runner->setFocus();
    QTest::keyClick(runner, Qt::Key_Right);
    QCOMPARE(Global::initExam.currentQuestion, 1);
    QTest::keyClick(runner, Qt::Key_PageDown);
    QCOMPARE(Global::initExam.currentQuestion, 2);
    QTest::keyClick(runner, Qt::Key_Right); // the last question: no key submits
    QTest::keyClick(runner, Qt::Key_PageDown);
    QCOMPARE(Global::initExam.currentQuestion, 2);
    QVERIFY(!runner->isSaving());
    QTest::keyClick(runner, Qt::Key_Left);
    QCOMPARE(Global::initExam.currentQuestion, 1);
    QTest::keyClick(runner, Qt::Key_PageUp);
    QCOMPARE(Global::initExam.currentQuestion, 0);

    QTest::keyClick(runner, Qt::Key_L, Qt::ControlModifier);
    ExamListSelect *navigator = nullptr;
    QTRY_VERIFY((navigator = runner->findChild<ExamListSelect *>()) && navigator->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(navigator));
    // Escape goes to the list inside the navigator, the widget that holds the keys there, and must
    // still close the whole dialog.
    QTest::keyClick(navigator->listView(), Qt::Key_Escape);
    QTRY_VERIFY(!runner->findChild<ExamListSelect *>());

    window.root.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.root));
    QTest::qWait(20); // the navigator's wait ends: the runner's keys are back
    runner->setFocus();
    QTest::keyClick(runner, Qt::Key_Escape);
    InterruptedDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = runner->findChild<InterruptedDialog *>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // A second Escape closes the dialog without ending the run: the runner stays and nothing is
    // stored.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!runner->findChild<InterruptedDialog *>());
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QVERIFY(allRuns().isEmpty());
    QVERIFY(!runner->nextButton()->toolTip().isEmpty());
    QVERIFY(runner->navigatorButton()->toolTip().contains(QStringLiteral("Ctrl+L")));
}

// Moving from question 1 to 2 of 2 hides Next and shows Submit. If the focus went over to Submit,
// a key pressed once too often would hand in the exam.
void TestTestMainPage::enterOnNextNeverSubmits()
{
    startedRun(singleChoiceExam(2));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QVERIFY(QTest::qWaitForWindowActive(&window.root));
    runner->nextButton()->setFocus();
    QTest::keyClick(runner->nextButton(), Qt::Key_Space);
    QCOMPARE(Global::initExam.currentQuestion, 1);
    QVERIFY(runner->submitButton()->isVisible());
    QVERIFY(!runner->submitButton()->hasFocus());
    // Whatever widget holds the focus now gets both keys, just as a user pressing on would send
    // them.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Space);
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(!runner->isSaving());
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
}

// No run is started here, so the runner has nothing to show and gives way to the home screen while
// the window is being built.
void TestTestMainPage::notStartedGoesHome()
{
    RunnerWindow window;
    QCOMPARE(window.screens(), QStringList{"MainPage"});
}

void TestTestMainPage::picturesUseThePageWidth_data()
{
    QTest::addColumn<int>("question");
    // The values are indexes into `pictureExam()`.
    QTest::newRow("drag and drop") << 2;
    QTest::newRow("hot area") << 3;
}

// An 800-pixel answer image on an 832-pixel page: the page's margins of 16 pixels are all it
// gives up, and a page that fits needs no scroll bar.
void TestTestMainPage::picturesUseThePageWidth()
{
    QFETCH(int, question);
    startedRun(pictureExam());
    RunnerWindow window;
    // Width 832 is the picture's 800 plus a margin of 16 on each side. The height leaves room to
    // spare, so that no scroll bar takes part of the width.
    window.root.resize(832, 1000);
    TestMainPage *runner = window.runner();
    runner->_jumpToQuestion(question);
    QWidget *picture = question == 2 ? static_cast<QWidget *>(runner->findChild<DragDropPicture *>())
                                     : static_cast<QWidget *>(runner->findChild<HotAreaPicture *>());
    QVERIFY(picture);
    QCOMPARE(runner->questionsWidget()->width(), 832);
    // The layout settles after the resize and the jump, so the width is polled before the exact
    // checks that follow.
    QTRY_COMPARE(picture->width(), 800);
    QVERIFY(!runner->questionsWidget()->findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
    const InteractiveImageLayout shown = question == 2 ? static_cast<DragDropPicture *>(picture)->imageLayout()
                                                       : static_cast<HotAreaPicture *>(picture)->imageLayout();
    // At scale 1 one image pixel is one widget pixel, so the widget is also as high as the image,
    // 200.
    QCOMPARE(shown.shownWidth, 800.0);
    QCOMPARE(shown.scale, 1.0);
    QCOMPARE(picture->height(), 200);
}

// Pressing the eye or the bookmark builds the page again; the drag-and-drop targets keep the
// colours of a build that is not the first.
void TestTestMainPage::dragDropTargetsKeepTheirColours()
{
    startedRun(pictureExam());
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    runner->_jumpToQuestion(2);
    QVERIFY(dragDropView(runner));
    QCOMPARE(targetColour(runner, 0), TargetShade{}); // the first build

    DragDropPicture *picture = dragDropView(runner)->pictures().first();
    // Two clicks make a drop: the first picks up the tile and the second puts it on the target.
    // Tile 0 and target 0 both carry "Compute", so this is a right answer.
    picture->tiles().at(0)->click();
    picture->targets().at(0)->click();
    QCOMPARE(Global::initExam.exam.Questions[2]->ImagesItems.last().PlacedCoordinates[0].receiveLabel,
             std::optional<QString>(QStringLiteral("Compute")));

    QToolButton *eye = runner->questionsWidget()->header()->eyeButton();
    eye->click();
    QVERIFY(ExamSessionService::instance().answerDisplay().visible);
    eye->click();
    QVERIFY(!ExamSessionService::instance().answerDisplay().visible);
    // The eye was pressed twice, so the page has been built again but the answers are hidden:
    // target 0 shows that it holds something, without a verdict.
    QCOMPARE(targetColour(runner, 0), holding);
    QCOMPARE(targetColour(runner, 1), empty);
    QCOMPARE(Global::initExam.exam.Questions[2]->ImagesItems.last().PlacedCoordinates[0].receiveLabel,
             std::optional<QString>(QStringLiteral("Compute")));

    // Now the answers stay shown while the bookmark builds the page again: the filled target gains
    // its verdict, and the empty one gets none.
    eye->click();
    runner->questionsWidget()->header()->markButton()->click();
    QVERIFY(Global::initExam.exam.Questions[2]->marked);
    QCOMPARE(targetColour(runner, 1), empty);
    QCOMPARE(targetColour(runner, 0), holdsRight); // the right label
}

// A screen reader's own actions (Toggle, Press) record what a click records.
void TestTestMainPage::screenReaderActionsAnswer()
{
    // Goes through the four kinds of question in order. What counts is the recorded answer in the
    // run state; the control's own checked state is compared with it, so that a screen reader
    // announces what was stored.
    startedRun(pictureExam());
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    const QuestionList &questions = Global::initExam.exam.Questions;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();

    QList<ChoiceOptionRow *> rows = runner->questionsWidget()->options()->rows();
    accessibleAction(rows.at(1)->mark(), toggle);
    QVERIFY(questions[0]->selectedOption);
    QCOMPARE(questions[0]->selectedOption->ChoiceLabel, QStringLiteral("B"));
    QVERIFY(runner->questionsWidget()->options()->rows().at(1)->isChecked());

    QuestionHeader *header = runner->questionsWidget()->header();
    accessibleAction(header->eyeButton(), toggle);
    QVERIFY(Global::initExam.examSetting.isShowanswer);
    QVERIFY(header->eyeButton()->isChecked());
    accessibleAction(header->eyeButton(), toggle);
    QVERIFY(!Global::initExam.examSetting.isShowanswer);
    accessibleAction(header->markButton(), toggle);
    QVERIFY(questions[0]->marked);
    QVERIFY(header->markButton()->isChecked());
    accessibleAction(header->markButton(), toggle);
    QVERIFY(!questions[0]->marked);

    runner->_jumpToQuestion(1);
    rows = runner->questionsWidget()->options()->rows();
    accessibleAction(rows.at(0)->mark(), toggle);
    // The rows are fetched again after a choice instead of reusing the list above, because
    // recording an answer may replace them.
    accessibleAction(runner->questionsWidget()->options()->rows().at(2)->mark(), toggle);
    QStringList chosen;
    for (const ChoicesItems &choice : questions[1]->selectedOptions)
        chosen.append(choice.ChoiceLabel.value_or(QString()));
    QCOMPARE(chosen, (QStringList{"A", "C"}));
    // In multiple choice the same action takes a choice back: of A and C only one is left.
    accessibleAction(runner->questionsWidget()->options()->rows().at(2)->mark(), toggle);
    QCOMPARE(questions[1]->selectedOptions.size(), 1);

    runner->_jumpToQuestion(2);
    DragDropPicture *board = dragDropView(runner)->pictures().first();
    accessibleAction(board->tiles().at(1), press);
    // Picking up a tile takes effect after the action returns, so it is polled before the target
    // is pressed; a target pressed earlier would have nothing to receive.
    QTRY_COMPARE(dragDropView(runner)->pickedLabel(), std::optional<QString>(board->tiles().at(1)->dragId()));
    accessibleAction(board->targets().at(1), press);
    // Target 1 is entry 2, because only every second coordinate becomes a target.
    QTRY_COMPARE(questions[2]->ImagesItems.last().PlacedCoordinates[2].receiveLabel,
                 std::optional<QString>(QStringLiteral("Storage")));

    runner->_jumpToQuestion(3);
    HotAreaPicture *areas = runner->questionsWidget()->findChild<HotAreaPicture *>();
    QVERIFY(areas);
    accessibleAction(areas->areas().at(1), toggle);
    QVERIFY(questions[3]->ImagesItems.last().SelectedCoordinates[1].clicked);
    QVERIFY(areas->areas().at(1)->isChecked());
    accessibleAction(areas->areas().at(1), toggle);
    QVERIFY(!questions[3]->ImagesItems.last().SelectedCoordinates[1].clicked);
    QVERIFY(!areas->areas().at(1)->isChecked());
}

void TestTestMainPage::fileFromOutsideWaitsForTheRun_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("suspend") << QStringLiteral("suspend");
    QTest::newRow("cancel exam") << QStringLiteral("cancel");
    QTest::newRow("end exam, then home") << QStringLiteral("end");
}

// An exam file handed over during a live run waits: importing it would end on a home screen,
// which resets the run with its unsaved answers.
void TestTestMainPage::fileFromOutsideWaitsForTheRun()
{
    QFETCH(QString, way);
    // The file service and the channel are shared by the whole process. They are reset before the
    // test and again by the guard, which also runs when a failing check returns early, so no
    // queued file reaches the next test.
    ExternalAxoFileService::reset();
    FileOpenChannel::instance().reset();
    const auto resetIntake = qScopeGuard([] {
        ExternalAxoFileService::reset();
        FileOpenChannel::instance().reset();
    });
    startedRun(singleChoiceExam(4));
    // Its code differs from that of the running exam, so the final check can tell the imported
    // exam apart.
    const QString file = AxoTestFiles::write(m_env->path(QStringLiteral("in/outside.axo")),
                                             AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-OUTSIDE"))));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    // The runner's timer is started again here, because the test checks that a waiting file does
    // not stop it.
    runner->clock()->start(1000);
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    runner->nextButton()->click();
    answerCorrectly(*Global::initExam.exam.Questions[1]);
    tickSeconds(runner, 30);
    ExternalAxoFileService::instance().initialize(rootNavigatorKey(), testScreens());

    FileOpenChannel::instance().deliver(file);
    // Gives the delivery one turn of the event loop; the file must still be in the queue
    // afterwards, with only the toast shown.
    QCoreApplication::processEvents();
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QCOMPARE(ExternalAxoFileService::instance().queue().paths(), QStringList{file});
    QVERIFY(Toast::showing());
    QCOMPARE(Toast::message(), S::current().import_waits_for_run());
    QVERIFY(runner->clock()->isActive());
    QVERIFY(runner->elapsedSeconds() >= 30);
    QVERIFY(Global::initExam.isStart);
    QCOMPARE(Global::initExam.exam.Questions[0]->selectedOption->ChoiceLabel, QStringLiteral("A"));
    QCOMPARE(Global::initExam.exam.Questions[1]->selectedOption->ChoiceLabel, QStringLiteral("A"));
    // Just the exam of the run is in the store, so the import has not begun.
    QVERIFY(SyncWait::wait(ExamRepository::instance().queryAllExams()).size() == 1);

    if (way == QLatin1String("end")) {
        runner->_jumpToQuestion(3);
        runner->submitButton()->click();
        TestReportsPage *report = nullptr;
        QTRY_VERIFY((report = qobject_cast<TestReportsPage *>(window.root.navigator()->current())));
        // The report still belongs to the run. The file waits until the user goes home from there.
        QCOMPARE(ExternalAxoFileService::instance().queue().paths(), QStringList{file}); // not yet
        report->homeButton()->click();
    } else {
        InterruptedDialog *dialog = openEndDialog(runner);
        QVERIFY(dialog);
        (way == QLatin1String("suspend") ? dialog->suspendButton() : dialog->cancelExamButton())->click();
    }

    // The home screen opens the file after its first frame; the import goes home.
    QTRY_VERIFY(ExternalAxoFileService::instance().queue().paths().isEmpty());
    // The first home screen comes from leaving the run and the second from the finished import.
    // The import takes longer than a screen change, hence the limit of 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(window.screens(), (QStringList{"MainPage", "MainPage"}), 10000);
    // A cleared active path tells that the import is over, so the exams are read only after it.
    QTRY_VERIFY(!ExternalAxoFileService::instance().activePath().has_value());
    QStringList codes;
    for (const ExamList &exam : SyncWait::wait(ExamRepository::instance().queryAllExams()))
        codes.append(exam.exam_uniquecode.value_or(QString()));
    QVERIFY2(codes.contains(QStringLiteral("EX-OUTSIDE")), qPrintable(codes.join(',')));

    const QList<ExamHistory> runs = allRuns();
    if (way == QLatin1String("cancel")) {
        QVERIFY(runs.isEmpty());
        // A cancelled run has no row, so there are no stored answers to check below.
        return;
    }
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().not_finish, OptInt(way == QLatin1String("suspend") ? 1 : 0));
    QVERIFY(runs.first().elapsed_sec.value_or(0) >= 30);
    // Decoded from the row itself, which proves that the answers given before the file arrived
    // were saved and not just kept in memory.
    const Exam stored = SyncWait::wait(runs.first().getFull_exam());
    QCOMPARE(stored.Questions.size(), 4);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(stored.Questions[i]->selectedOption);
        QCOMPARE(stored.Questions[i]->selectedOption->ChoiceLabel, QStringLiteral("A"));
    }
}

void TestTestMainPage::controlsHaveNames()
{
    startedRun(examOfKinds(5));
    RunnerWindow window;
    // Index 2 of 5 is neither the first nor the last question, so the buttons for moving both ways
    // are on the page.
    window.runner()->_jumpToQuestion(2);
    QVERIFY_ACCESSIBLE_NAMES(window.runner());
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    QVERIFY_ACCESSIBLE_NAMES(dialog);
}

namespace {

// A run over questions 1 to `count` with a limit in seconds. A new run starts with its whole limit
// remaining, so both values are set alike.
ExamSetting timedSetting(qint64 count, qint64 limitSec)
{
    ExamSetting setting{false, 1, count, false};
    setting.timeLimitSec = limitSec;
    setting.remainingSec = limitSec;
    return setting;
}

// Null until the report is the current screen, so it serves as the condition to poll after a
// submission.
TestReportsPage *shownReport(const RunnerWindow &window)
{
    return qobject_cast<TestReportsPage *>(window.root.navigator()->current());
}

} // namespace

void TestTestMainPage::timedClockCountsDownAndWarns()
{
    // 360 seconds put the first warning exactly one minute in: after 59 ticks 301 are left and
    // nothing is said, and after 60 ticks 300 are left and the warning comes.
    startedRun(singleChoiceExam(3), timedSetting(3, 360));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QSignalSpy warnings(&ExamSessionService::instance(), &ExamSessionService::timeWarning);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:06:00"));

    tickSeconds(runner, 59);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:05:01"));
    QVERIFY(warnings.isEmpty());
    tickSeconds(runner, 1);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:05:00"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(Toast::showing());
    QCOMPARE(Toast::message(), QStringLiteral("5 minutes left"));

    tickSeconds(runner, 240);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:01:00"));
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(Toast::message(), QStringLiteral("1 minute left"));
    // The last minute says so in words, not only in red.
    tickSeconds(runner, 1);
    // Below 60 seconds the title changes its form; at exactly 60 it still reads "00:01:00".
    QCOMPARE(runner->appBar()->title(), QStringLiteral("0:59 left"));
    QVERIFY(runner->appBar()->property("lastMinute").toBool());
    tickSeconds(runner, 50);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("0:09 left"));
    // Each warning is given once, at 300 and at 60 seconds left; the last minute adds none.
    QCOMPARE(warnings.size(), 2);
    // The time spent still counts as before.
    QCOMPARE(runner->elapsedSeconds(), 351);
}

void TestTestMainPage::timeUpSubmitsTheRun()
{
    startedRun(singleChoiceExam(4), timedSetting(4, 120));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    answerCorrectly(*Global::initExam.exam.Questions[2]);
    // The run stands on the second of four questions, where Submit is not offered, so the
    // submission can only come from the clock.
    runner->_jumpToQuestion(1);
    tickSeconds(runner, 119);
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    // The tick that brings the time left from 1 to 0 submits the run; at 119 seconds it was still
    // open.
    tickSeconds(runner, 1);
    QTRY_VERIFY(shownReport(window));

    const QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    const ExamHistory &row = runs.first();
    QCOMPARE(row.not_finish, OptInt(0));
    QCOMPARE(row.exam_count, OptInt(4));
    // Questions 2 and 4 were left unanswered and count as incorrect, which gives 2 of 4 and the
    // score of 50 below.
    QCOMPARE(row.incorrect_count, OptInt(2));
    QCOMPARE(row.incomplete_count, OptInt(0));
    QCOMPARE(row.elapsed_sec, OptInt(120));
    // Compared as exact text, so the order of the keys matters as well as the values; a used-up
    // run keeps its limit and stores 0 remaining.
    QCOMPARE(row.exam_setting,
             QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":4,"isShowanswer":false,"timeLimitSec":120,"remainingSec":0})"));

    TestReportsPage *report = shownReport(window);
    QCOMPARE(report->takeSeconds(), 120);
    QVERIFY(report->timeUpLabel());
    QCOMPARE(report->timeUpLabel()->text(), QStringLiteral("Time is up"));
    QCOMPARE(report->timeLimitLabel()->text(), QStringLiteral("Time limit 2:00 \u00b7 used 2:00"));
    QVERIFY2(report->scoreLabel()->text().startsWith(QStringLiteral("50")), qPrintable(report->scoreLabel()->text()));
}

void TestTestMainPage::timeUpClosesOpenDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("End dialog") << "end";
    QTest::newRow("question navigator") << "navigator";
    QTest::newRow("keys overlay (F1)") << "keys";
}

// A modal dialog must not hold up the submission. Each kind is opened with one second left, and
// the next tick has to close it and lead to the report.
void TestTestMainPage::timeUpClosesOpenDialogs()
{
    QFETCH(QString, dialog);
    startedRun(singleChoiceExam(3), timedSetting(3, 60));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    tickSeconds(runner, 59);
    // A QPointer turns null when its dialog is destroyed, so the check after the report holds
    // whether the dialog was deleted or merely hidden.
    QPointer<QDialog> open;
    if (dialog == QLatin1String("end")) {
        open = openEndDialog(runner);
    } else if (dialog == QLatin1String("keys")) {
        window.root.showShortcuts();
        // The overlay is looked for under the window, not under the runner as the other two
        // dialogs are.
        QTRY_VERIFY((open = window.root.findChild<ShortcutsOverlay *>()) && open->isVisible());
    } else {
        runner->navigatorButton()->click();
        QTRY_VERIFY((open = runner->findChild<ExamListSelect *>()) && open->isVisible());
    }
    QVERIFY(open);
    tickSeconds(runner, 1);
    QTRY_VERIFY(shownReport(window));
    QVERIFY(!open || !open->isVisible());
    QCOMPARE(allRuns().size(), 1);
    QCOMPARE(allRuns().first().not_finish, OptInt(0));
}

void TestTestMainPage::failedSaveAtTimeUpStopsAtZero()
{
    startedRun(singleChoiceExam(3), timedSetting(3, 60));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    setDatabaseReadOnly(true);
    // The sixtieth tick starts the submission by itself, and the read-only database makes it fail.
    tickSeconds(runner, 60);
    AlertDialog *alert = nullptr;
    QTRY_VERIFY((alert = runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")))
                && alert->isVisible());
    alert->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    QTRY_VERIFY(!runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")));

    // Stopped at zero, still on the runner, taking no answers; the clock says no more.
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QVERIFY(allRuns().isEmpty());
    QVERIFY(!ExamSessionService::instance().acceptsAnswers());
    QVERIFY(!runner->questionsWidget()->isEnabled());
    // Moving between questions is still allowed, only answering is not.
    QVERIFY(runner->nextButton()->isEnabled());
    // The time left stays at 0 instead of going negative, and the ticks do not start another save,
    // which would bring the alert back.
    tickSeconds(runner, 5);
    QCOMPARE(ExamSessionService::instance().secondsLeft(), 0);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("0:00 left"));
    QVERIFY(!runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")));

    // Submitted again once the database takes it.
    setDatabaseReadOnly(false);
    // The run is still on its first question, without a Submit button, so End Exam is the way to
    // try again.
    InterruptedDialog *dialog = openEndDialog(runner);
    QVERIFY(dialog);
    dialog->endExamButton()->click();
    QTRY_VERIFY(shownReport(window));
    QCOMPARE(allRuns().size(), 1);
    // The seconds after zero still count as time spent: 60 + 5 = 65.
    QCOMPARE(allRuns().first().elapsed_sec, OptInt(65));
    QVERIFY(shownReport(window)->timeUpLabel());
}

// Time runs out while a suspension is being saved. The two saves must not overlap: the first one
// finishes, then the run is submitted on top of it.
void TestTestMainPage::saveUnderWayAtTimeUpIsWaitedFor()
{
    startedRun(singleChoiceExam(3), timedSetting(3, 60));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    tickSeconds(runner, 59);
    // The workers are held busy, so the suspension's save waits for its encoding.
    HeldWorkers workers;
    InterruptedDialog *dialog = openEndDialog(runner);
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QVERIFY(runner->isSaving());
    // The last second passes during the save, so the submission is due but has to wait.
    tickSeconds(runner, 1);
    QVERIFY(dialog->isVisible()); // not closed under the running save
    workers.release();
    QTRY_VERIFY(shownReport(window));

    // The suspension was stored, then the run submitted in the same row; its seconds counted once.
    const QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().not_finish, OptInt(0));
    // The suspension was started at 59 seconds and the last tick brings the total to 60; adding
    // the visit again in the second save would give well over that.
    QCOMPARE(runs.first().elapsed_sec, OptInt(60));
    // The remaining time is the last key of the stored setting, so the end of the text is enough
    // to check it.
    QVERIFY2(runs.first().exam_setting->endsWith(QStringLiteral(R"("remainingSec":0})")), qPrintable(*runs.first().exam_setting));
    QVERIFY(shownReport(window)->timeUpLabel());
}

// A run can be suspended with no time left, here after its automatic submission failed. It is
// stored as paused, and opening it again must finish it instead of offering more time.
void TestTestMainPage::suspendedAtZeroIsSubmittedOnContinuing()
{
    startedRun(singleChoiceExam(3), timedSetting(3, 60));
    RunnerWindow window;
    setDatabaseReadOnly(true);
    tickSeconds(window.runner(), 60);
    AlertDialog *alert = nullptr;
    QTRY_VERIFY((alert = window.runner()->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")))
                && alert->isVisible());
    alert->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    QTRY_VERIFY(!window.runner()->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")));
    setDatabaseReadOnly(false);
    // Suspending is still offered at zero once the database can be written, and it stores the run
    // as unfinished.
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QTRY_COMPARE(window.screens(), QStringList{"MainPage"});
    QCOMPARE(allRuns().first().not_finish, OptInt(1));

    // No time left: opening the run submits it.
    continueRun(allRuns().first());
    // The returned runner is not used: it submits the run and gives way to the report without any
    // tick from the test.
    window.pushRunner();
    QTRY_VERIFY(shownReport(window));
    QCOMPARE(allRuns().size(), 1);
    QCOMPARE(allRuns().first().not_finish, OptInt(0));
    QVERIFY(shownReport(window)->timeUpLabel());
}

// The report says the time the row stores, although the clock went on during the save; the
// outgoing runner builds no page for the report's review.
void TestTestMainPage::reportTimeIsTheStoredTime()
{
    startedRun(singleChoiceExam(3), timedSetting(3, 120));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    tickSeconds(runner, 30);
    runner->_jumpToQuestion(2);
    auto *pager = runner->findChild<QuestionPagerController *>();
    QVERIFY(pager);
    // The spy is attached after the jump, so it counts only the pages asked for from the
    // submission on.
    QSignalSpy pages(pager, &QuestionPagerController::pageRequested);
    {
        HeldWorkers workers;
        runner->submitButton()->click();
        QVERIFY(runner->isSaving());
        // Five seconds pass between the press of Submit and the end of the save. They must not
        // show up: the row keeps 120 - 30 = 90 remaining and 30 spent, not 85 and 35.
        tickSeconds(runner, 5);
        workers.release();
        QTRY_VERIFY(shownReport(window));
    }
    const ExamHistory stored = allRuns().first();
    QCOMPARE(ExamSetting::fromMap(stored.examSetting()).remainingSec, OptInt(90));
    QCOMPARE(stored.elapsed_sec, OptInt(30));
    QCOMPARE(shownReport(window)->timeLimitLabel()->text(), QStringLiteral("Time limit 2:00 \u00b7 used 0:30"));
    QCOMPARE(shownReport(window)->takesLabel()->text(), QStringLiteral("00:00:30"));
    // Submitting switches the shared state over to showing answers for the review; the runner on
    // its way out must not react by building its page again.
    QCOMPARE(pages.size(), 0);
}

void TestTestMainPage::closingKeepsTheLiveRun_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the desktop closes the window
    QTest::newRow("the window's close") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Closing the window, or a quit signal, stores a live run as Suspend does, with its answers and
// its time left, before the window goes.
void TestTestMainPage::closingKeepsTheLiveRun()
{
    QFETCH(int, signalNumber);
    startedRun(singleChoiceExam(4), timedSetting(4, 600));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    runner->_jumpToQuestion(2);
    tickSeconds(runner, 12);
    // Has to exist before a signal is raised, because the default action of these signals is to
    // end the process, and the test with it.
    auto *closing = new CloseOnSignals(window.root);
    QSignalSpy closedBySignal(closing, &CloseOnSignals::closed);
    QSignalSpy closed(&window.root, &AppRoot::closed);
    if (signalNumber != 0)
        QCOMPARE(::raise(signalNumber), 0);
    else
        window.root.close();
    QTRY_COMPARE(closed.size(), 1);
    // Tells the two causes apart: the signal handler reports a closing only when a signal brought
    // it about.
    QCOMPARE(closedBySignal.size(), signalNumber != 0 ? 1 : 0);
    QVERIFY(!window.root.isVisible());
    const QList<ExamHistory> runs = allRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().not_finish, OptInt(1));
    QCOMPARE(runs.first().elapsed_sec, OptInt(12));
    // Index 2 of 4 leaves 4 - 2 = 2 questions, and 12 seconds of the 600 leave 588, just as a
    // suspension would store them.
    QCOMPARE(runs.first().incomplete_count, OptInt(2));
    QCOMPARE(ExamSetting::fromMap(runs.first().examSetting()).remainingSec, OptInt(588));
    // The exam is decoded from the row, so the answer is shown to have reached the store before
    // the window went.
    const Exam stored = RunSteps::decode(runs.first().full_exam.value());
    QVERIFY(stored.Questions[0]->selectedOption.has_value());
}

// A timed run goes on where it stopped: 900 - 300 = 600 seconds show as "00:10:00" both before the
// suspension and after continuing. An untimed run differs, as its title starts again at zero on
// each visit.
void TestTestMainPage::suspendedTimedRunContinuesWithItsTimeLeft()
{
    startedRun(singleChoiceExam(3), timedSetting(3, 900));
    RunnerWindow window;
    tickSeconds(window.runner(), 300);
    QCOMPARE(window.runner()->appBar()->title(), QStringLiteral("00:10:00"));
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QTRY_COMPARE(window.screens(), QStringList{"MainPage"});

    continueRun(allRuns().first());
    TestMainPage *runner = window.pushRunner();
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:10:00"));
    // One tick after continuing proves that the countdown runs on from the stored value and does
    // not merely display it.
    tickSeconds(runner, 1);
    QCOMPARE(runner->appBar()->title(), QStringLiteral("00:09:59"));
    QVERIFY_ACCESSIBLE_NAMES(runner);
}

// Supplies `main()` for this test class; its moc output is included after it, since the class is
// declared in this source file.
QTEST_MAIN(TestTestMainPage)
#include "tst_testmainpage.moc"
