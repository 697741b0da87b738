// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/session/ExamSessionService.h"
#include "support/ExamBuilder.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using OptInt = std::optional<qint64>;
using Shown = ExamSessionService::AnswerDisplay;
// QTest data columns hand their values over through Qt's meta-type system, so a type used in
// addColumn and QFETCH is declared here. The macro has to stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(Shown)

namespace {

// Supplies the questions for started runs and for the encoded copies alike. The copy inside
// storedRun therefore says SES-1 while its record says SES-2, which shows that the expected title
// "SES-2 Test" is taken from the record.
Exam exam(int questionCount)
{
    return ExamBuilder::singleChoice(questionCount, QStringLiteral("SES-1"));
}

// The library row exists only in memory. Its code and picture directory differ from those in
// storedRun, so an assertion can tell which of the two sources filled the run.
ExamList row(int questionCount)
{
    ExamList row;
    row.id = 4;
    row.exam_code = QStringLiteral("SES-1");
    row.exam_uniquecode = QStringLiteral("SES-1");
    row.exam_imagepath = QStringLiteral("/data/pictures/SES-1");
    row.full_exam = RunSteps::encode(exam(questionCount));
    row.exam_length = questionCount;
    return row;
}

// A stored run of `count` questions with `remaining` left, paused or finished.
ExamHistory storedRun(qint64 count, OptInt remaining, bool paused, bool showAnswers = false)
{
    ExamHistory record;
    record.id = 12;
    record.exam_code = QStringLiteral("SES-2");
    record.exam_imagepath = QStringLiteral("/data/pictures/SES-2");
    record.exam_count = count;
    // The record holds no position, only what is left. The position is worked out from it: 10
    // questions with 3 left means index 7.
    record.incomplete_count = remaining;
    record.not_finish = paused ? 1 : 0;
    record.full_exam = RunSteps::encode(exam(int(count)));
    ExamSetting setting;
    setting.isShowanswer = showAnswers;
    setting.rangeIndexStart = 1;
    setting.rangeIndexEnd = count;
    // The setting is stored as text, and openStored has to read it back from there. That is why
    // showAnswers can serve as proof that the stored setting was applied.
    record.exam_setting = InitExam::settingText(setting);
    return record;
}

// One instance serves all test functions, so a test sets the state it depends on instead of
// counting on a new object.
ExamSessionService &session()
{
    return ExamSessionService::instance();
}

} // namespace

// The run session: the one owner of the run state, driven as the screens drive it.
class TestExamSession : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around each test function and, for data-driven ones, around
    // each data row, so rows don't share an environment.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    // Destroying the environment here matters: the assignment in init would otherwise build the
    // new one before the old one is gone.
    void cleanup() { m_env.reset(); }

    // QTest pairs a slot with the one of the same name plus _data and runs it once for each row
    // found there.
    void prepare_data();
    void prepare();
    void start_data();
    void start();
    void openStored_data();
    void openStored();
    void review();
    void goTo_data();
    void goTo();
    void answerDisplay_data();
    void answerDisplay();
    void resetForgetsTheRunButNotTheRow();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestExamSession::prepare_data()
{
    QTest::addColumn<bool>("fromRow");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("images");
    // A run that comes from a library row is live from the moment it is ready, before it is
    // started.
    QTest::newRow("an imported exam's row") << true << false << "SES-1 Test" << qint64(0) << true
                                            << "/data/pictures/SES-1";
    // 10 questions less 3 left gives position 7, the zero-based index of question 8.
    QTest::newRow("a paused run, 3 of 10 left") << false << true << "SES-2 Test" << qint64(7) << true
                                                << "/data/pictures/SES-2";
    // The record behind this row also has 3 left, as prepare passes the same numbers to storedRun.
    // The remainder counts only for a paused run, so a finished one opens at 0.
    QTest::newRow("a finished run") << false << false << "SES-2 Test" << qint64(0) << false << "/data/pictures/SES-2";
}

// Preparing forgets whatever ran before: a started run at question 5 leaves nothing behind.
void TestExamSession::prepare()
{
    QFETCH(bool, fromRow);
    QFETCH(bool, paused);
    QFETCH(QString, title);
    QFETCH(qint64, position);
    QFETCH(bool, live);
    QFETCH(QString, images);
    // Answers are shown here so that the later comparison with a default ExamSetting would fail if
    // the old setting survived.
    session().start(exam(8), ExamSetting{false, 1, 8, true});
    session().goTo(5);

    // The spy is created after start and goTo, so the one signal it counts belongs to ready.
    QSignalSpy changed(&session(), &ExamSessionService::runChanged);
    if (fromRow)
        session().ready({.examList = row(10)});
    else
        session().ready({.examHistory = storedRun(10, 3, paused)});
    QCOMPARE(changed.count(), 1);
    const InitExam &run = session().run();
    QVERIFY(run.isReady);
    QVERIFY(!session().isStarted());
    QCOMPARE(session().title(), title);
    QCOMPARE(session().position(), position);
    QCOMPARE(session().isLive(), live);
    QCOMPARE(session().imageDirectory(), images);
    // Getting ready does not load the questions, even though both sources carry an encoded exam.
    // They arrive with start or openStored.
    QVERIFY(run.exam.Questions.isEmpty());
    QCOMPARE(run.examSetting, ExamSetting{});
    // Compares addresses, not contents: the global and the session's run must be the same object,
    // so code that reads through either sees the same state.
    QCOMPARE(&Global::initExam, &run);
}

void TestExamSession::start_data()
{
    QTest::addColumn<bool>("showAnswers");
    QTest::addColumn<int>("cut");
    // Expected test_mode: 1 when the started exam has as many questions as the row's exam_length,
    // else 0. With a row of 10, a cut of 10 gives 1 and a cut of 4 gives 0.
    QTest::addColumn<OptInt>("testMode");
    QTest::newRow("whole exam, answers hidden") << false << 10 << OptInt(1);
    QTest::newRow("a range, answers shown") << true << 4 << OptInt(0);
}

void TestExamSession::start()
{
    QFETCH(bool, showAnswers);
    QFETCH(int, cut);
    QFETCH(OptInt, testMode);
    session().ready({.examList = row(10)});
    session().start(exam(cut), ExamSetting{false, 1, cut, showAnswers});
    QVERIFY(session().isStarted());
    QVERIFY(session().isLive());
    QCOMPARE(session().position(), 0);
    // The count comes from the exam handed to start, not from the row, which says 10 in both
    // cases.
    QCOMPARE(session().questionCount(), cut);
    QCOMPARE(session().run().examHistory.test_mode, testMode);

    // The runner opens: answers chosen on the setup screen stay shown throughout.
    session().beginVisit();
    // The three flags are pinned, revealed and the outcome, which is true when either of the first
    // two is. The extra parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(session().answerDisplay(), (Shown{showAnswers, showAnswers, showAnswers}));
}

void TestExamSession::openStored_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("stillWanted");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<qint64>("position");
    // 8 questions with 2 left: 8 - 2 = 6.
    QTest::newRow("paused") << true << true << true << qint64(6);
    QTest::newRow("finished") << false << true << true << qint64(0);
    // The caller's check says no, so the run isn't started, yet the position is still 6: the
    // record has been taken over by then and stays.
    QTest::newRow("the list went away while decoding") << true << false << false << qint64(6);
}

void TestExamSession::openStored()
{
    QFETCH(bool, paused);
    QFETCH(bool, stillWanted);
    QFETCH(bool, continued);
    QFETCH(qint64, position);
    const ExamHistory record = storedRun(8, 2, paused, true);
    // openStored is asynchronous. The function passed along lets it ask whether the caller still
    // wants the run, and its result tells whether the run was started.
    const bool result = SyncWait::wait(session().openStored(record, [stillWanted] { return stillWanted; }));
    QCOMPARE(result, continued);
    QCOMPARE(session().isStarted(), continued);
    QCOMPARE(session().run().exam.Questions.size(), continued ? 8 : 0);
    // The record was stored with answers shown, so this is true only if its setting was read back.
    // An abandoned opening leaves the default.
    QCOMPARE(session().run().examSetting.isShowanswer, continued);
    QCOMPARE(session().position(), position);
    QCOMPARE(session().isLive(), paused);
    // Holds in the abandoned case too: the session then has the record but neither its questions
    // nor its setting.
    QCOMPARE(session().run().examHistory.id, record.id);
}

// The report switches the run to review at its first question; the runner then shows every
// answer whatever the eye does, until Exit.
void TestExamSession::review()
{
    session().ready({.examList = row(6)});
    session().start(exam(6), ExamSetting{false, 1, 6, false});
    session().goTo(4);
    // Created after goTo(4), so it counts only the move that enterReview makes itself.
    QSignalSpy moved(&session(), &ExamSessionService::positionChanged);
    session().enterReview();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(session().position(), 0);
    QVERIFY(!session().isLive());
    // Review is a started run that is no longer live, so the two flags can't stand in for each
    // other.
    QVERIFY(session().isStarted());

    session().beginVisit();
    QCOMPARE(session().answerDisplay(), (Shown{true, true, true}));
    // Outside review, the eye or a move to another question could hide the answer. Both are tried
    // here, and neither may change the display.
    session().toggleAnswer();
    session().goTo(3);
    QCOMPARE(session().answerDisplay(), (Shown{true, true, true}));

    // The forced display ends with review. All three flags fall back to false, in line with the
    // setting the run was started with.
    session().leaveReview();
    QCOMPARE(session().answerDisplay(), (Shown{false, false, false}));
}

// Moving clears the revealed flag unless the answers are pinned, in which case it is left as it
// was.
void TestExamSession::goTo_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<Shown>("after");
    QTest::newRow("hidden stays hidden") << false << false << Shown{false, false, false};
    QTest::newRow("a revealed answer is hidden") << false << true << Shown{false, false, false};
    QTest::newRow("pinned keeps it") << true << true << Shown{true, true, true};
    QTest::newRow("pinned shows even when the eye is off") << true << false << Shown{true, false, true};
}

void TestExamSession::goTo()
{
    QFETCH(bool, pinned);
    QFETCH(bool, revealed);
    QFETCH(Shown, after);
    session().ready({.examList = row(5)});
    session().start(exam(5), ExamSetting{false, 1, 5, false});
    // Pinning and revealing come before the spies, because only the signals sent by goTo are to be
    // counted.
    session().pinAnswers(pinned);
    session().setRevealed(revealed);

    QSignalSpy moved(&session(), &ExamSessionService::positionChanged);
    QSignalSpy display(&session(), &ExamSessionService::answerDisplayChanged);
    session().goTo(3);
    QCOMPARE(session().position(), 3);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().toLongLong(), 3);
    // One signal is expected for each row, even where the flags don't change, as in "hidden stays
    // hidden".
    QCOMPARE(display.count(), 1);
    QCOMPARE(session().answerDisplay(), after);
    QCOMPARE(Global::initExam.currentQuestion, 3);
}

// The eye flips the revealed flag while the answers are not pinned. With pinning on, it leaves
// that flag alone, whichever value it has.
void TestExamSession::answerDisplay_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<Shown>("afterEye");
    QTest::newRow("the eye shows") << false << false << Shown{false, true, true};
    QTest::newRow("the eye hides") << false << true << Shown{false, false, false};
    QTest::newRow("pinned: the eye changes nothing") << true << true << Shown{true, true, true};
    QTest::newRow("pinned with the eye off") << true << false << Shown{true, false, true};
}

// No run is prepared here. The display depends on the two flags set below, not on there being any
// questions.
void TestExamSession::answerDisplay()
{
    QFETCH(bool, pinned);
    QFETCH(bool, revealed);
    QFETCH(Shown, afterEye);
    session().pinAnswers(pinned);
    session().setRevealed(revealed);
    session().toggleAnswer();
    QCOMPARE(session().answerDisplay(), afterEye);
    // The revealed flag is kept in the run's own setting. With the answers pinned and the eye off,
    // the setting is false although the answer is on show.
    QCOMPARE(Global::initExam.examSetting.isShowanswer, afterEye.revealed);
}

// There are two levels of forgetting: reset drops the run but keeps the library row it came from,
// while clear drops the row as well.
void TestExamSession::resetForgetsTheRunButNotTheRow()
{
    session().ready({.examList = row(3)});
    session().start(exam(3), ExamSetting{false, 1, 3, false});
    session().goTo(2);
    session().reset();
    QVERIFY(!session().isStarted());
    QVERIFY(!session().run().isReady);
    QCOMPARE(session().position(), 0);
    QCOMPARE(session().title(), QString());
    QVERIFY(session().run().examlist);

    session().clear();
    QVERIFY(!session().run().examlist);
}

// Provides a main with a QCoreApplication, which gives the tests an event loop without a display.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestExamSession)
#include "tst_examsession.moc"
