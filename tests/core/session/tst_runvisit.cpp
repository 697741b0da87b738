// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/session/RunVisit.h"
#include "support/ExamBuilder.h"
#include "support/HeldWorkers.h"
#include "support/ManualClock.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using OptInt = std::optional<qint64>;
using State = RunVisit::State;
using Outcome = ExamSessionService::SaveOutcome;
// Tests a run's visit at two levels: the bare RunVisit, driven by a table of named steps and by a
// clock moved by hand, and the session service, whose saves end up as rows that are read back and
// compared. Saves are tasks, so a test that needs something to happen in the middle of one holds
// the workers, moves the clock or resets the run, releases them and then waits for the outcome.
// The session is a singleton that outlives a test, so cleanup empties it before the environment
// goes. The metatype serves the state column of the table.
Q_DECLARE_METATYPE(RunVisit::State)

namespace {

ExamSessionService &session()
{
    return ExamSessionService::instance();
}

// The range runs from the first question to count. A fresh run has its whole limit left, so both
// values get the same number; without a limit both stay empty and the run is untimed.
ExamSetting timed(qint64 count, std::optional<qint64> limitSec)
{
    ExamSetting setting{false, 1, count, false};
    setting.timeLimitSec = limitSec;
    setting.remainingSec = limitSec;
    return setting;
}

// The builder gets the given code, while ExamCode is the same for both runs of a test that starts
// two. That test passes a second code to keep its exams apart.
void startTimed(std::optional<qint64> limitSec, const QString &code = QStringLiteral("VISIT-1"))
{
    Exam exam = ExamBuilder::answerable(3, code);
    exam.ExamCode = QStringLiteral("VS-1");
    RunSteps::startRun(RunSteps::importRow(exam), timed(3, limitSec));
}

// One step of the state machine by its name; gives what the step answered.
bool step(RunVisit &visit, const QString &name)
{
    if (name == u"suspend")
        return visit.beginSuspend();
    if (name == u"finish")
        return visit.beginFinish();
    if (name == u"cancel")
        return visit.cancel();
    if (name == u"timeUp")
        return visit.timeRanOut();
    // The answer of saveEnded does not tell whether the save worked. In the table it is true in
    // one case: a suspension is stored and the time ran out meanwhile, so a submission is now due.
    if (name == u"stored")
        return visit.saveEnded(true, 0);
    if (name == u"failed")
        return visit.saveEnded(false, 0);
    // Ends the process, so a misspelt name in the table cannot pass for a step that answered
    // false.
    qFatal("unknown step %s", qPrintable(name));
}

} // namespace

using RunSteps::onlyRun;

// The visit of a run: its state machine (finish, suspend, cancel and the time running out, with
// the saves between), and its seconds and countdown on the run clock.
class TestRunVisit : public QObject
{
    Q_OBJECT

private slots:
    // Loaded once for the class, since saveFailing compares the failure with a text of
    // S::current().
    void initTestCase() { S::load(QStringLiteral("en")); }
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        session().clear();
        m_env.reset();
    }

    void steps_data();
    void steps();
    void countdownFollowsTheClock();
    void aStalledLoopPassesAMarkOnce();
    void realStallCountsInTheTimeLeft();
    void saveFailing();
    void timeUpDuringASubmission();
    void timeUpDuringASuspension();
    void overtakenSaveIsNotStored();
    void suspendStoresTheVisitSecondsOnce();

private:
    // Made anew by init for each test. saveFailing also sets and unsets the key variable through
    // it.
    std::unique_ptr<TestEnvironment> m_env;
};

// The answers hold one letter for each step, in the same order. The state and acceptsAnswers are
// separate columns because they can differ: a run whose time is up can be Open and still take no
// answers.
void TestRunVisit::steps_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answers"); // what each step answered: t or f
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("acceptsAnswers");

    const auto row = [](const char *name, bool live, const QString &steps, const QString &answers, State state,
                        bool accepts) {
        QTest::newRow(name) << live << steps.split(u',', Qt::SkipEmptyParts) << answers << state << accepts;
    };
    row("opened", true, "", "", State::Open, true);
    row("submitted and stored", true, "finish,stored", "tf", State::Finished, false);
    row("submission failed: answering again", true, "finish,failed", "tf", State::Open, true);
    row("suspended and stored", true, "suspend,stored", "tf", State::Suspended, false);
    row("suspension failed: answering again", true, "suspend,failed", "tf", State::Open, true);
    // The first suspension holds the visit in Saving, where beginning another save and cancelling
    // are both refused: one t, then three f.
    row("one save at a time", true, "suspend,finish,suspend,cancel", "tfff", State::Saving, false);
    row("cancelled", true, "cancel,finish,suspend", "tff", State::Cancelled, false);
    row("no cancel during a save", true, "finish,cancel", "tf", State::Saving, false);
    row("time up: submitted now", true, "timeUp", "t", State::Open, false);
    // Running out of time leaves the state Open, so a suspension can still begin, and storing it
    // asks for no submission.
    row("time up: kept at zero by a suspension", true, "timeUp,suspend,stored", "ttf", State::Suspended, false);
    // The suspension begins (t), the time runs out but cannot be acted on during the save (f), and
    // the stored save answers t: the caller has to submit now.
    row("time up during a suspension: submitted once stored", true, "suspend,timeUp,stored", "tft", State::Open, false);
    row("then the submission", true, "suspend,timeUp,stored,finish,stored", "tfttf", State::Finished, false);
    // A save that failed does not ask for the submission, so the last answer is f. The run is Open
    // again, at zero, and a later finish is accepted, as the failed submission two rows below
    // shows.
    row("time up during a failed suspension: waits at zero", true, "suspend,timeUp,failed", "tff", State::Open, false);
    row("time up during a submission: it is the submission", true, "finish,timeUp,stored", "tff", State::Finished, false);
    row("time up during a failed submission: waits at zero", true, "finish,timeUp,failed,finish", "tfft", State::Saving,
        false);
    row("a review saves nothing", false, "finish,suspend,cancel,timeUp", "ffff", State::Review, false);
    row("a save ending without one changes nothing", true, "stored,failed", "ff", State::Open, true);
}

void TestRunVisit::steps()
{
    QFETCH(bool, live);
    QFETCH(QStringList, steps);
    QFETCH(QString, answers);
    QFETCH(State, state);
    QFETCH(bool, acceptsAnswers);
    ManualClock clock;
    RunVisit visit;
    // No limit is given, because the table reports the time running out as a step of its own and
    // needs no countdown.
    visit.open(live, std::nullopt);
    QString answered;
    for (const QString &name : std::as_const(steps))
        answered += step(visit, name) ? u't' : u'f';
    QCOMPARE(answered, answers);
    QCOMPARE(visit.state(), state);
    QCOMPARE(visit.acceptsAnswers(), acceptsAnswers);
    // isSaving has to agree with the state in each row, so the two cannot drift apart.
    QCOMPARE(visit.isSaving(), state == State::Saving);
}

void TestRunVisit::countdownFollowsTheClock()
{
    ManualClock clock;
    RunVisit visit;
    visit.open(true, 90);
    QCOMPARE(visit.secondsLeft(), OptInt(90));
    // A reading before a whole second has passed reports no change.
    QVERIFY(!visit.readClock().changed);
    // Part of a second is no second.
    clock.advanceMs(999);
    QVERIFY(!visit.readClock().changed);
    QCOMPARE(visit.elapsedSeconds(), 0);
    clock.advanceMs(1);
    RunVisit::ClockStep step = visit.readClock();
    QVERIFY(step.changed);
    QCOMPARE(step.secondsLeft, 89);
    // However rarely it is read, the clock has counted every second.
    clock.advance(88);
    step = visit.readClock();
    QCOMPARE(step.secondsLeft, 1);
    // The reading jumps from 89 to 1 and so passes 60 on the way. The warning names the mark
    // passed, not the seconds left.
    QCOMPARE(step.warning, 60);
    QVERIFY(!step.timeUp);
    QCOMPARE(visit.elapsedSeconds(), 89);
    clock.advance(30);
    step = visit.readClock();
    QCOMPARE(step.secondsLeft, 0);
    // One second was left and 30 passed: the time left stops at 0 instead of going to -29, and
    // this reading reports the time as up.
    QVERIFY(step.timeUp);
    QVERIFY(visit.isTimeUp());
    QCOMPARE(step.warning, 0);
    clock.advance(10);
    QVERIFY(!visit.readClock().changed);
    QCOMPARE(visit.secondsLeft(), OptInt(0));
    // The seconds of the visit run on after the countdown has stopped: 89 + 30 + 10 = 129.
    QCOMPARE(visit.elapsedSeconds(), 129);

    // An untimed run and a review count seconds but no time left.
    visit.open(true, std::nullopt);
    // Opening again starts the count anew, so the visit has 5 seconds below and not 134.
    clock.advance(5);
    QCOMPARE(visit.secondsLeft(), std::nullopt);
    QVERIFY(!visit.readClock().changed);
    QCOMPARE(visit.elapsedSeconds(), 5);
    visit.open(false, 60);
    clock.advance(5);
    // A limit was passed to open, but the visit is not live, so there is no countdown.
    QCOMPARE(visit.secondsLeft(), std::nullopt);
    QCOMPARE(visit.elapsedSeconds(), 5);
}

void TestRunVisit::aStalledLoopPassesAMarkOnce()
{
    ManualClock clock;
    startTimed(302);
    QSignalSpy warnings(&session(), &ExamSessionService::timeWarning);
    QSignalSpy left(&session(), &ExamSessionService::timeLeftChanged);
    // The tick steps from 302 to 297 without landing on 300, so the warning has to come from
    // passing the mark, not from being equal to it. Five seconds in one tick give one change
    // signal.
    clock.advance(5);
    session().tickClock();
    QCOMPARE(session().secondsLeft(), 297);
    QCOMPARE(left.size(), 1);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.at(0).at(0).toLongLong(), 300);
    // Past both marks in one stall: the last is said.
    clock.advance(290);
    session().tickClock();
    QCOMPARE(session().secondsLeft(), 7);
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings.at(1).at(0).toLongLong(), 60);
}

// A real stall: the event loop blocked for 3 s (a slow disk, a stopped process) counts in full.
void TestRunVisit::realStallCountsInTheTimeLeft()
{
    // No ManualClock is made here, so the run is timed in real seconds. The checks are therefore
    // bounds: three seconds of sleep leave at most 57, and down to 55 is allowed for a slow
    // machine.
    startTimed(60);
    QThread::sleep(3);
    session().tickClock();
    QVERIFY2(session().secondsLeft() <= 57, qPrintable(QString::number(session().secondsLeft())));
    QVERIFY(session().secondsLeft() >= 55);
    QVERIFY(session().visitSeconds() >= 3);

    // The save takes the time as the clock has it, not as the last tick left it.
    QThread::sleep(1);
    const Outcome outcome = SyncWait::wait(session().suspendRun());
    QVERIFY(outcome.stored());
    const ExamHistory stored = onlyRun();
    const auto setting = ExamSetting::fromMap(stored.examSetting());
    // Time left and time spent must add up to the limit exactly, for example 56 and 4, although no
    // tick came between the last sleep and the save. A missing value becomes -1 and fails the
    // comparison.
    QCOMPARE(setting.remainingSec.value_or(-1), 60 - outcome.visitSeconds);
    QVERIFY(outcome.visitSeconds >= 4);
    QCOMPARE(stored.elapsed_sec, std::optional<qint64>(outcome.visitSeconds));
}

void TestRunVisit::saveFailing()
{
    ManualClock clock;
    startTimed(600);
    clock.advance(20);
    // Set before the submission that fails, so the check after it can tell that the display is put
    // back.
    session().setRevealed(true);
    // Sixteen characters but seventeen bytes: accepted as the key, then every use fails.
    m_env->setVariable("QUIZMERE_EXAM_KEY", QStringLiteral("abcdefghijklmnoÄ"));
    Outcome outcome = SyncWait::wait(session().submitRun());
    // NotStored means that the save was begun and failed, after which the visit is Open again.
    // Refused, at the end of this test, means that the visit did not let a save begin.
    QCOMPARE(outcome.result, Outcome::Result::NotStored);
    QCOMPARE(outcome.failure, S::current().run_save_failed_encoding());
    QCOMPARE(session().visit().state(), State::Open);
    QVERIFY(session().acceptsAnswers());
    QVERIFY(session().answerDisplay().revealed); // shown again
    QVERIFY(RunSteps::allRuns().isEmpty());

    // Tried again with a key that works: the visit's seconds are stored once.
    m_env->unsetVariable("QUIZMERE_EXAM_KEY");
    clock.advance(10);
    outcome = SyncWait::wait(session().submitRun());
    QVERIFY(outcome.stored());
    // 20 seconds before the failed attempt and 10 after it. The failure neither loses the first 20
    // nor counts them twice, which would give 50.
    QCOMPARE(outcome.visitSeconds, 30);
    QCOMPARE(onlyRun().elapsed_sec, OptInt(30));
    QCOMPARE(onlyRun().not_finish, OptInt(0));
    QCOMPARE(session().visit().state(), State::Finished);
    QCOMPARE(SyncWait::wait(session().submitRun()).result, Outcome::Result::Refused);
}

void TestRunVisit::timeUpDuringASubmission()
{
    ManualClock clock;
    startTimed(60);
    clock.advance(50);
    QSignalSpy timeUp(&session(), &ExamSessionService::timeUp);
    Outcome outcome;
    {
        // Keeps the save from finishing, so the clock can pass the limit while the visit is in
        // Saving.
        HeldWorkers workers;
        // The task starts running when it is called, so the visit is already saving before
        // anything waits for it.
        QCoro::Task<Outcome> saving = session().submitRun();
        QVERIFY(session().visit().isSaving());
        clock.advance(20);
        session().tickClock();
        QCOMPARE(timeUp.size(), 1);
        // Has to come before the wait, as the save cannot end while the workers are held.
        workers.release();
        outcome = SyncWait::wait(std::move(saving));
    }
    QVERIFY(outcome.stored());
    QCOMPARE(session().visit().state(), State::Finished);
    // The row holds the time as it was when the submission began.
    const ExamHistory stored = onlyRun();
    // The submission began at 50 of 60 seconds: 10 left and 50 spent are stored, not 0 and 70.
    QCOMPARE(ExamSetting::fromMap(stored.examSetting()).remainingSec, OptInt(10));
    QCOMPARE(stored.elapsed_sec, OptInt(50));
}

void TestRunVisit::timeUpDuringASuspension()
{
    ManualClock clock;
    startTimed(60);
    clock.advance(55);
    Outcome outcome;
    {
        HeldWorkers workers;
        QCoro::Task<Outcome> saving = session().suspendRun();
        // 55 + 10 passes the limit of 60 while the suspension is still being saved.
        clock.advance(10);
        session().tickClock();
        QVERIFY(!session().acceptsAnswers());
        workers.release();
        outcome = SyncWait::wait(std::move(saving));
    }
    QVERIFY(outcome.stored());
    // The service passes on what the state machine answered: the suspension is stored as an
    // unfinished run, and the caller is told to submit it next.
    QVERIFY(outcome.submitNow);
    QCOMPARE(onlyRun().not_finish, OptInt(1));
    QVERIFY(!session().acceptsAnswers());
    // Out of time: no answering step changes the run any more.
    QVERIFY(!session().chooseChoice(0, 0));
    QVERIFY(!session().toggleMark(0));
    QVERIFY(!session().run().exam.Questions[0]->selectedOption);

    // The submission that follows holds the run at zero and the seconds since the suspension.
    outcome = SyncWait::wait(session().submitRun());
    QVERIFY(outcome.stored());
    const ExamHistory stored = onlyRun();
    QCOMPARE(stored.not_finish, OptInt(0));
    QCOMPARE(ExamSetting::fromMap(stored.examSetting()).remainingSec, OptInt(0));
    // The suspension stored 55 seconds and the submission adds the 10 that passed since that save
    // began. Counting from its end would lose them.
    QCOMPARE(stored.elapsed_sec, OptInt(65));
}

// A save overtaken by a change of the run (here a reset while its copy is encoded) stores
// nothing and says so.
void TestRunVisit::overtakenSaveIsNotStored()
{
    startTimed(std::nullopt);
    HeldWorkers workers;
    // Calls the saver directly, past the visit's own checks, so the saver itself has to notice
    // that the run has changed.
    QCoro::Task<bool> save = RunSaver::saveExamHistory(false, 10);
    session().reset();
    workers.release();
    QVERIFY(!SyncWait::wait(std::move(save)));
    QVERIFY(RunSteps::allRuns().isEmpty());

    startTimed(std::nullopt, QStringLiteral("VISIT-2"));
    // The same call on an undisturbed run succeeds, so the refusal above came from the reset and
    // left nothing behind that blocks later saves.
    QVERIFY(SyncWait::wait(RunSaver::saveExamHistory(false, 10)));
}

void TestRunVisit::suspendStoresTheVisitSecondsOnce()
{
    ManualClock clock;
    startTimed(std::nullopt);
    clock.advance(40);
    QVERIFY(SyncWait::wait(session().suspendRun()).stored());
    QCOMPARE(onlyRun().elapsed_sec, OptInt(40));
    QCOMPARE(session().visit().state(), State::Suspended);
    // A suspended visit is over and cannot be cancelled; the run has to be continued first, which
    // opens a new visit.
    QVERIFY(!session().cancelRun());

    RunSteps::continueRun(onlyRun());
    clock.advance(7);
    QVERIFY(session().cancelRun());
    // Cancelling drops the 7 seconds of the second visit, so the row keeps 40 and not 47.
    QCOMPARE(onlyRun().elapsed_sec, OptInt(40));
}

// Runs the tests with an event loop but no GUI application, so they need no display.
QTEST_GUILESS_MAIN(TestRunVisit)
#include "tst_runvisit.moc"
