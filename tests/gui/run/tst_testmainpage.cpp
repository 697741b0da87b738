#include "RunFixture.h"
#include "RunScreenTest.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/InterruptedDialog.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/BusyDots.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace RunFixture;
using OptInt = std::optional<qint64>;

namespace {

// A window whose first screen is a new runner on the current run state, its clock stopped so
// the test drives it.
struct RunnerWindow
{
    RunnerWindow()
        : root(ScreenFactory::testMainPage())
    {
        root.resize(1000, 700);
        root.show();
        if (TestMainPage *opened = runner())
            opened->clock()->stop();
    }

    TestMainPage *runner() const { return qobject_cast<TestMainPage *>(root.navigator()->current()); }
    QStringList screens() const { return screenNames(root.navigator()); }
    // Opens a new runner on top (the state was continued meanwhile).
    TestMainPage *pushRunner()
    {
        root.navigator()->push(ScreenFactory::testMainPage());
        runner()->clock()->stop();
        return runner();
    }

    AppRoot root;
};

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

ExamList startedRun(const Exam &exam, ExamSetting setting = {false, 1, 0, false})
{
    const ExamList row = importRow(exam);
    if (setting.rangeIndexEnd == 0)
        setting.rangeIndexEnd = exam.Questions.size();
    startRun(row, setting);
    return row;
}

void tickSeconds(TestMainPage *runner, int seconds)
{
    for (int i = 0; i < seconds; ++i)
        runner->tick();
}

} // namespace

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
    void controlsHaveNames();
};

void TestTestMainPage::runOfOneQuestion_data()
{
    QTest::addColumn<bool>("review");
    QTest::newRow("live") << false;
    QTest::newRow("review") << true;
}

void TestTestMainPage::runOfOneQuestion()
{
    QFETCH(bool, review);
    startedRun(singleChoiceExam(1));
    if (review)
        ExamSessionService::instance().enterReview();
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    QVERIFY(!runner->previousButton()->isVisible());
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("1 / 1"));
    QVERIFY(!runner->nextButton()->isVisible());
    QCOMPARE(runner->submitButton()->isVisible(), !review);
    QCOMPARE(runner->exitButton()->isVisible(), review);
}

void TestTestMainPage::movingHidesARevealedAnswer_data()
{
    QTest::addColumn<bool>("showAnswerSwitch");
    QTest::newRow("answers hidden between questions") << false;
    QTest::newRow("answers always shown") << true;
}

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
    QCOMPARE(Global::initExam.examSetting.isShowanswer, showAnswerSwitch);
    ExamSessionService::instance().setRevealed(true);
    runner->previousButton()->click();
    QCOMPARE(Global::initExam.currentQuestion, 0);
    QCOMPARE(Global::initExam.examSetting.isShowanswer, showAnswerSwitch);
}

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
    dialog = openEndDialog(runner);
    QVERIFY(dialog);
    dialog->suspendButton()->click();
    QTRY_VERIFY(qobject_cast<TestMainPage *>(window.root.navigator()->current()) == nullptr);

    runs = allRuns();
    QCOMPARE(runs.size(), 1); // the continued run updates its row
    QCOMPARE(runs.first().incomplete_count, OptInt(15));
    continueRun(runs.first());
    QCOMPARE(window.pushRunner()->progressLabel()->text(), QStringLiteral("26 / 40"));
}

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
    QCOMPARE(runs.first().incomplete_count, OptInt(0));
}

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

void TestTestMainPage::endFollowsTheMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, dialogShown);
    startedRun(singleChoiceExam(3));
    if (mode != QLatin1String("new")) {
        // The same run as a stored one continued at its first question, without storing it.
        ExamHistory record = Global::initExam.examHistory;
        record.not_finish = mode == QLatin1String("paused") ? 1 : 0;
        record.incomplete_count = record.exam_count;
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
        QTRY_VERIFY(!window.runner()->findChild<InterruptedDialog *>());
        QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    } else {
        QTRY_COMPARE(window.screens(), QStringList{"MainPage"});
    }
    QVERIFY(allRuns().isEmpty());
}

void TestTestMainPage::reviewEndsWithExit()
{
    startedRun(singleChoiceExam(3));
    ExamSessionService::instance().enterReview();
    ExamSessionService::instance().setRevealed(false);
    RunnerWindow window;
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    QVERIFY(Global::initExam.examSetting.isShowanswer);
    window.runner()->_jumpToQuestion(2);
    QVERIFY(window.runner()->exitButton()->isVisible());
    QVERIFY(!window.runner()->submitButton()->isVisible());
    window.runner()->exitButton()->click();
    QCOMPARE(window.screens(), QStringList{"MainPage"});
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

void TestTestMainPage::saveFailureIsToldAndLosesNothing()
{
    QFETCH(QString, way);
    startedRun(examOfKinds(5));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    runner->_jumpToQuestion(4);
    tickSeconds(runner, 30);
    const qint64 startedAt = Global::initExam.examHistory.exam_test_datetime.value();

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
    QTRY_VERIFY((alert = runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")))
                && alert->isVisible());
    QVERIFY(alert->findChild<QLabel *>(QStringLiteral("alertText"))->text().contains(QStringLiteral("database")));
    alert->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    QTRY_VERIFY(!runner->window()->findChild<AlertDialog *>(QStringLiteral("saveFailedDialog")));

    // Nothing stored, nothing changed, still on the runner (and in the dialog) to try again.
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QVERIFY(allRuns().isEmpty());
    const ExamHistory &record = Global::initExam.examHistory;
    QVERIFY(!record.id && !record.not_finish && !record.incomplete_count && !record.full_exam_is_saved);
    QCOMPARE(record.elapsed_sec, OptInt(0));
    QCOMPARE(record.exam_test_datetime, OptInt(startedAt));
    QVERIFY(!Global::initExam.examSetting.isShowanswer || way == QLatin1String("suspend"));
    QVERIFY(Global::initExam.exam.Questions[0]->selectedOption.has_value());
    QVERIFY(!runner->isSaving());
    QVERIFY(runner->submitButton()->isEnabled());
    if (dialog) {
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->suspendButton()->isEnabled());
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

void TestTestMainPage::saveInProgressDisablesSaving()
{
    startedRun(singleChoiceExam(2));
    RunnerWindow window;
    TestMainPage *runner = window.runner();
    runner->_jumpToQuestion(1);
    // The workers are held busy, so the save surely waits for its encoding.
    QThreadPool *workers = QThreadPool::globalInstance();
    const int threads = workers->maxThreadCount();
    QSemaphore release;
    workers->setMaxThreadCount(1);
    workers->start([&release] { release.acquire(); });
    runner->submitButton()->click();
    QVERIFY(runner->isSaving());
    QVERIFY(!runner->submitButton()->isEnabled());
    QVERIFY(!runner->endButton()->isEnabled());
    QVERIFY(runner->busyIndicator()->isVisible());
    runner->end(); // Escape during the save: nothing
    QVERIFY(!runner->findChild<InterruptedDialog *>());
    release.release();
    QTRY_VERIFY(qobject_cast<TestReportsPage *>(window.root.navigator()->current()));
    workers->setMaxThreadCount(threads);
    QCOMPARE(allRuns().size(), 1);
}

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
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!runner->findChild<InterruptedDialog *>());
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
    QVERIFY(allRuns().isEmpty());
    QVERIFY(!runner->nextButton()->toolTip().isEmpty());
    QVERIFY(runner->navigatorButton()->toolTip().contains(QStringLiteral("Ctrl+L")));
}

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
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Space);
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(!runner->isSaving());
    QCOMPARE(window.screens(), QStringList{"TestMainPage"});
}

void TestTestMainPage::notStartedGoesHome()
{
    RunnerWindow window;
    QCOMPARE(window.screens(), QStringList{"MainPage"});
}

void TestTestMainPage::controlsHaveNames()
{
    startedRun(examOfKinds(5));
    RunnerWindow window;
    window.runner()->_jumpToQuestion(2);
    QVERIFY_ACCESSIBLE_NAMES(window.runner());
    InterruptedDialog *dialog = openEndDialog(window.runner());
    QVERIFY(dialog);
    QVERIFY_ACCESSIBLE_NAMES(dialog);
}

QTEST_MAIN(TestTestMainPage)
#include "tst_testmainpage.moc"
