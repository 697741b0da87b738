// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportTestServer.h"
#include "RunFixture.h"
#include "TestScreens.h"

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/importer/AxoImportService.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ExamRepository.h"
#include "gui/navigation/Navigator.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/runs/InterruptedDialog.h"
#include "gui/runs/QuestionsRangeDialog.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RangeSliderHandle.h"
#include "gui/widgets/ToggleSwitch.h"
#include "support/ManualClock.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace RunFixture;
using OptInt = std::optional<qint64>;

namespace {

// The unique code ties the pieces together: it names the folder of the example's pictures, the key
// they are served under, and the exam looked up in the store. The packed exam has to carry the
// same code, or the lookup after the import finds no row.
const QString exampleCode = QStringLiteral("quizmere-example-cloud-101");

// The example exam packed with the exam key of the test, and its pictures on the image server.
QString packExample(const TestEnvironment &env, const ImportTestServer &server)
{
    QFile json(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
    if (!json.open(QIODevice::ReadOnly))
        qFatal("cannot read the example exam");
    const Exam exam = Exam::fromJson(nlohmann::ordered_json::parse(json.readAll().toStdString()));
    // The cipher is set up from the current settings before `currentCipher()` is read below, so a
    // caller needs its TestEnvironment in place first.
    EncryptUtils::initAes(AppSettings::current().examKey);
    const QString path = env.path(QStringLiteral("example-exam.axo"));
    // The file is closed when this local goes out of scope on return, so the caller gets the path
    // of a completely written file.
    QFile axo(path);
    if (!axo.open(QIODevice::WriteOnly))
        qFatal("cannot write the packed exam");
    axo.write(AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam).toUtf8());

    const QDir pictures(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/images/") + exampleCode);
    QDirIterator it(pictures.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile picture(file);
        picture.open(QIODevice::ReadOnly);
        // The path relative to the picture folder is the key, so a picture in a subfolder keeps
        // that subfolder in its name on the server.
        server.putImage(exampleCode, pictures.relativeFilePath(file), picture.readAll());
    }
    return path;
}

// Gives null when another kind of screen is on top, so the story uses it both to prove that a
// screen was reached and that it was left.
template<typename Screen>
Screen *shown(AppRoot &root)
{
    return qobject_cast<Screen *>(root.navigator()->current());
}

} // namespace

// Import the example exam, set up a random partial run, answer every kind, suspend, continue,
// submit, review, retake: the screens of a run one after another on the real store.
class TestRunStory : public QObject
{
    Q_OBJECT

private slots:
    // The checks compare English wording such as "Partial Exam", so the strings are loaded before
    // the story begins.
    void initTestCase() { S::load(QStringLiteral("en")); }
    void wholeStory();
};

// One long test on purpose: each stage uses the row, the run state or the screen stack left by the
// stage before, so a step cannot be moved or taken out alone.
void TestRunStory::wholeStory()
{
    // Locals are destroyed in reverse order, so the server, which was built on the environment,
    // goes before it.
    TestEnvironment env;
    ManualClock clock;
    ImportTestServer server(env);
    const QString axoPath = packExample(env, server);
    const AxoImportResult imported = SyncWait::wait(AxoImportService().importAxoFileDetailed(axoPath, {}));
    QVERIFY(!imported.failed());
    QVERIFY(!imported.partlyFailed());
    Global::init();
    signIn();

    // Home, then Start on the exam (the home list's step), then the setup screen.
    AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
    root.resize(1100, 760);
    root.show();
    const std::optional<ExamList> row = SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(exampleCode));
    QVERIFY(row);
    // The later numbers rest on this length: the range 2 to 8 leaves 7 questions, and the retake
    // must show 8 again.
    QCOMPARE(row->exam_length, OptInt(8));
    prepare(*row);
    root.navigator()->push(testScreens().testReadyPage());
    TestReadyPage *setup = shown<TestReadyPage>(root);
    QVERIFY(setup);
    // Decoding finishes some time after the screen opens, so this polls, and the range label is
    // read only afterwards.
    QTRY_VERIFY(setup->isDecoded());
    QCOMPARE(setup->rangeLabel()->text(), QStringLiteral("1 - 8"));

    // Questions 2 to 8, shuffled, answers hidden.
    setup->settingButton()->click();
    QuestionsRangeDialog *range = nullptr;
    QTRY_VERIFY((range = setup->findChild<QuestionsRangeDialog *>()) && range->isVisible());
    // One arrow key moves the lower handle by one question, from 1 to 2; the upper handle stays at
    // 8.
    QTest::keyClick(range->slider()->lowerHandle(), Qt::Key_Right);
    QCOMPARE(range->rangeText()->text(), QStringLiteral("2 - 8"));
    range->acceptButton()->click();
    QTRY_COMPARE(setup->rangeLabel()->text(), QStringLiteral("2 - 8"));
    QTest::keyClick(setup->randomSwitch(), Qt::Key_Space);
    QVERIFY(setup->isRandom());
    setup->startButton()->click();

    TestMainPage *runner = shown<TestMainPage>(root);
    QVERIFY(runner);
    // With the runner's own timer stopped, seconds pass only where the test advances the clock and
    // calls `tick()`.
    runner->clock()->stop();
    // A reference to the global state, not a copy: after each `continueRun` below it shows the
    // continued or reviewed run.
    const InitExam &run = Global::initExam;
    QCOMPARE(run.exam.Questions.size(), 7);
    QCOMPARE(run.examHistory.test_range, std::optional<QString>("2-8"));
    QCOMPARE(run.examHistory.test_mode, OptInt(0));
    // A set ignores the shuffled order. A question without a type enters as -1 and makes the
    // comparison fail.
    QSet<qint64> kinds;
    for (const QuestionPtr &question : run.exam.Questions)
        kinds.insert(question->QuestionType.value_or(-1));
    QCOMPARE(kinds, (QSet<qint64>{0, 1, 2, 3, 4}));

    // The first four questions answered, the fourth marked; suspended on the fifth.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(run.currentQuestion, i);
        answerCorrectly(*run.exam.Questions[i]);
        runner->nextButton()->click();
    }
    // Set on the model directly. Index 3 is the position that the navigator's Marked list must
    // give back later.
    run.exam.Questions[3]->marked = true;
    for (int i = 0; i < 75; ++i) {
        clock.advance(1);
        runner->tick();
    }
    runner->endButton()->click();
    InterruptedDialog *end = nullptr;
    QTRY_VERIFY((end = runner->findChild<InterruptedDialog *>()) && end->isVisible());
    end->suspendButton()->click();
    QTRY_VERIFY(shown<TestMainPage>(root) == nullptr);
    // The setup screen stays in the stack: suspending replaces only the runner with a new home
    // screen.
    QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestReadyPage", "MainPage"}));

    QList<ExamHistory> paused = SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory(exampleCode));
    QCOMPARE(paused.size(), 1);
    // 7 questions less the index reached, 4, leaves 3; continuing turns this back into index 4,
    // shown as "5 / 7".
    QCOMPARE(paused.first().incomplete_count, OptInt(3));
    QCOMPARE(paused.first().elapsed_sec, OptInt(75));

    // Continue (the paused list's step): the same answers, at the fifth question.
    continueRun(paused.first());
    root.navigator()->push(testScreens().testMainPage());
    runner = shown<TestMainPage>(root);
    runner->clock()->stop();
    QCOMPARE(run.currentQuestion, 4);
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("5 / 7"));
    runner->navigatorButton()->click();
    ExamListSelect *navigator = nullptr;
    QTRY_VERIFY((navigator = runner->findChild<ExamListSelect *>()) && navigator->isVisible());
    navigator->examList(ExamListSelectModel::Marked);
    QCOMPARE(navigator->model()->rowCount(), 1);
    // The filtered list has a single row 0, but its position role still gives the index in the
    // whole run, and choosing the row jumps there.
    QCOMPARE(navigator->model()->index(0).data(ExamListSelectModel::PositionRole).toInt(), 3);
    navigator->chooseRow(0);
    QTRY_VERIFY(!runner->findChild<ExamListSelect *>());
    QCOMPARE(run.currentQuestion, 3);

    // Ends on index 6, the last question, where the Submit button is offered.
    for (int i = 4; i < 7; ++i) {
        runner->_jumpToQuestion(i);
        answerCorrectly(*run.exam.Questions[i]);
    }
    for (int i = 0; i < 207; ++i) {
        clock.advance(1);
        runner->tick();
    }
    runner->submitButton()->click();
    TestReportsPage *report = nullptr;
    QTRY_VERIFY((report = shown<TestReportsPage>(root)));
    QCOMPARE(report->scoreLabel()->text(), QStringLiteral("100.0%"));
    QCOMPARE(report->correctLabel()->text(), QStringLiteral("7/7"));
    QCOMPARE(report->modeLabel()->text(), QStringLiteral("Partial Exam"));
    // The report counts this visit only: 207 seconds are 3 minutes 27. The stored row adds both
    // visits, 75 + 207 = 282.
    QCOMPARE(report->takesLabel()->text(), QStringLiteral("00:03:27"));
    QVERIFY(report->passed());

    const QList<ExamHistory> done = SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(exampleCode));
    QCOMPARE(done.size(), 1);
    // Submitting updates the paused row instead of adding one, which is why the paused query is
    // empty afterwards.
    QCOMPARE(done.first().id, paused.first().id);
    QCOMPARE(done.first().elapsed_sec, OptInt(282));
    QCOMPARE(done.first().incorrect_count, OptInt(0));
    QVERIFY(SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory(exampleCode)).isEmpty());

    // Retake: a new run of the imported exam, prepared afresh.
    report->retakeButton()->click();
    TestReadyPage *again = nullptr;
    QTRY_VERIFY((again = shown<TestReadyPage>(root)));
    QTRY_VERIFY(again->isDecoded());
    // All 8 questions and no shuffle: the retake starts from the imported exam, not from the
    // partial run just finished.
    QCOMPARE(again->exam().Questions.size(), 8);
    QCOMPARE(again->rangeLabel()->text(), QStringLiteral("1 - 8"));
    QVERIFY(!again->isRandom());

    // Review of the finished run (the history list's View): answers shown, Exit at the end.
    continueRun(done.first());
    QVERIFY(!run.isModify);
    root.navigator()->push(testScreens().testMainPage());
    runner = shown<TestMainPage>(root);
    runner->clock()->stop();
    QVERIFY(ExamSessionService::instance().answerDisplay().pinned);
    QVERIFY(run.examSetting.isShowanswer);
    for (const QuestionPtr &question : run.exam.Questions) {
        // Only single and multiple choice (types 0 and 1) are checked for an answer text other
        // than the "-" placeholder.
        if (question->QuestionType == 0 || question->QuestionType == 1)
            QVERIFY(question->answer() != QStringLiteral("-"));
    }
    runner->_jumpToQuestion(6);
    QVERIFY(runner->exitButton()->isVisible());
    runner->endButton()->click(); // a finished run: home at once
    QTRY_VERIFY(shown<TestMainPage>(root) == nullptr);
    // Still one row: the retake was only prepared and the review stores nothing.
    QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExamsHistory()).size(), 1);
}

// Supplies `main()` with the application object; the moc file is included below because the test
// class is declared in this source file.
QTEST_MAIN(TestRunStory)
#include "tst_runstory.moc"
