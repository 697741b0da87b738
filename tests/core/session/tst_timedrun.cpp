// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/app/Preferences.h"
#include "core/app/TimeLimitPreference.h"
#include "core/common/SyncWait.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunCountdown.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "support/ExamBuilder.h"
#include "support/ManualClock.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using OptInt = std::optional<qint64>;
using Choice = TimeLimitPreference::Choice;
// Follows a time limit from its proposal to the stored row: the minutes proposed and remembered
// for an exam, the settings text read and written, the countdown with its signals, and the time
// left after a save and a new start. Time passes through tick, which moves the manual clock made
// by init and then calls the session as the runner's timer would. Saves go straight to RunSaver,
// so a test passes the seconds of the visit itself and they must match its ticks. The session is
// shared by the tests and is cleared while clock and environment still exist.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(TimeLimitPreference::Choice)

namespace {

using ordered_json = nlohmann::ordered_json;

Exam quiz(int count)
{
    Exam exam = ExamBuilder::answerable(count, QStringLiteral("TIMED-1"));
    exam.ExamCode = QStringLiteral("TM-1");
    return exam;
}

// Starts with the whole limit left. A test that wants a partly used run lowers remainingSec
// afterwards; it must stay within the limit, or the stored setting would be read back as untimed.
ExamSetting timed(qint64 count, qint64 limitSec)
{
    ExamSetting setting{false, 1, count, false};
    setting.timeLimitSec = limitSec;
    setting.remainingSec = limitSec;
    return setting;
}

ExamSessionService &session()
{
    return ExamSessionService::instance();
}

// The seconds pass on the run clock, the runner's timer calling at each.
void tick(int seconds)
{
    // One call for each second, so marks are reached exactly and signals can be counted: 360
    // seconds give 360 changes. The clock moves first, or the call would still read the second
    // before. ManualClock::active() needs the clock that init made.
    for (int i = 0; i < seconds; ++i) {
        ManualClock::active()->advance(1);
        session().tickClock();
    }
}

} // namespace

using RunSteps::onlyRun;

// Timed runs in the core: the limit proposed and remembered, the settings text, the countdown
// and the time left across a suspension.
class TestTimedRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_clock = std::make_unique<ManualClock>();
    }
    void cleanup()
    {
        session().clear();
        m_env.reset();
        m_clock.reset();
    }

    // One and a half minutes a question, rounded up and kept between 1 and 600. For 401 questions
    // that is 601.5, rounded to 602 and cut to 600; for none it is 0, raised to 1.
    void proposedMinutes_data()
    {
        QTest::addColumn<qint64>("questions");
        QTest::addColumn<int>("minutes");
        QTest::newRow("none: at least one minute") << qint64(0) << 1;
        QTest::newRow("1 question: 1.5 rounded up") << qint64(1) << 2;
        QTest::newRow("2 questions") << qint64(2) << 3;
        QTest::newRow("40 questions") << qint64(40) << 60;
        QTest::newRow("401 questions: the longest limit") << qint64(401) << 600;
    }
    void proposedMinutes()
    {
        QFETCH(qint64, questions);
        QFETCH(int, minutes);
        QCOMPARE(TimeLimitPreference::proposedMinutes(questions), minutes);
    }

    void choiceRememberedPerExam()
    {
        Global::init();
        // Slash, space, brackets and equals sign can have a meaning of their own in a settings
        // file, so this code shows that such a key survives being written and read.
        const QString code = QStringLiteral("AZ/900 [beta]=1");
        // Nothing is stored yet, so the run is untimed and the minutes are the proposal: 40 x 1.5
        // = 60.
        QCOMPARE(TimeLimitPreference::load(code, 40), (Choice{.timed = false, .minutes = 60}));
        QVERIFY(TimeLimitPreference::save(code, {.timed = true, .minutes = 45}));
        QCOMPARE(TimeLimitPreference::load(code, 40), (Choice{.timed = true, .minutes = 45}));
        // Another exam keeps its own proposal; switching off keeps the minutes.
        QCOMPARE(TimeLimitPreference::load(QStringLiteral("AZ"), 10), (Choice{.timed = false, .minutes = 15}));
        QVERIFY(TimeLimitPreference::save(code, {.timed = false, .minutes = 45}));
        // Still the 45 chosen, not the proposed 60, although the limit is off.
        QCOMPARE(TimeLimitPreference::load(code, 40), (Choice{.timed = false, .minutes = 45}));
        // The choice lives in the preferences file, so the next start finds it.
        Global::prefs.reset();
        // The preferences object was dropped just before, so the values have to be read again from
        // the file and cannot come from memory.
        Global::init();
        QCOMPARE(TimeLimitPreference::load(code, 40), (Choice{.timed = false, .minutes = 45}));
    }

    void damagedRememberedChoiceGivesProposal_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Choice>("expected");
        // The proposal for the four questions used below: 4 x 1.5 = 6. It differs from the 5
        // minutes saved first, so a leftover choice cannot pass for it.
        const Choice proposal{.timed = false, .minutes = 6};
        QTest::newRow("no prefix") << QStringLiteral("45") << proposal;
        QTest::newRow("not a number") << QStringLiteral("on:soon") << proposal;
        QTest::newRow("zero") << QStringLiteral("on:0") << proposal;
        QTest::newRow("too long") << QStringLiteral("on:601") << proposal;
        // The bounds themselves are choices.
        QTest::newRow("the longest limit") << QStringLiteral("on:600") << Choice{.timed = true, .minutes = 600};
        QTest::newRow("the shortest limit") << QStringLiteral("on:1") << Choice{.timed = true, .minutes = 1};
    }
    void damagedRememberedChoiceGivesProposal()
    {
        QFETCH(QString, stored);
        QFETCH(Choice, expected);
        Global::init();
        QVERIFY(TimeLimitPreference::save(QStringLiteral("X"), {.timed = true, .minutes = 5}));
        // Writes the raw text over the valid choice saved just before. Should the key or the
        // format of the preference change, load would still find 5 minutes, timed, and the rows
        // would fail instead of passing by accident.
        QVERIFY(Global::prefs->setString(QStringLiteral("timeLimit_X"), stored));
        QCOMPARE(TimeLimitPreference::load(QStringLiteral("X"), 4), expected);
    }

    void settingsText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("written");
        QTest::addColumn<OptInt>("limit");
        QTest::addColumn<OptInt>("left");
        const QString untimed = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false})");
        QTest::newRow("untimed") << untimed << untimed << OptInt() << OptInt();
        // The input has its keys in another order, and the text written has a fixed one with the
        // two time keys last. The comparison is by string, so the order counts.
        QTest::newRow("timed, keys after the four")
            << QStringLiteral(R"({"remainingSec":600,"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false,"timeLimitSec":5400})")
            << QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false,"timeLimitSec":5400,"remainingSec":600})")
            << OptInt(5400) << OptInt(600);
        // Keys that are absent are read as false or 0 and are written out all the same. 36000
        // seconds are the 600 minutes of the longest limit.
        QTest::newRow("the longest limit, all of it left")
            << QStringLiteral(R"({"timeLimitSec":36000,"remainingSec":36000})")
            << QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false,"timeLimitSec":36000,"remainingSec":36000})")
            << OptInt(36000) << OptInt(36000);
        // Zero seconds left is a valid value and the run stays timed, unlike a limit of zero in
        // the bad rows below.
        QTest::newRow("time up") << QStringLiteral(R"({"timeLimitSec":60,"remainingSec":0})")
                                 << QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false,"timeLimitSec":60,"remainingSec":0})")
                                 << OptInt(60) << OptInt(0);
        const QString empty = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false})");
        // Bad stored values: the run is untimed, never a failure.
        const std::pair<const char *, const char *> bad[] = {
            {"negative limit", R"({"timeLimitSec":-60,"remainingSec":0})"},
            {"zero limit", R"({"timeLimitSec":0,"remainingSec":0})"},
            {"limit beyond ten hours", R"({"timeLimitSec":36001,"remainingSec":10})"},
            {"absurd limit", R"({"timeLimitSec":18446744073709551615,"remainingSec":10})"},
            {"limit as a real", R"({"timeLimitSec":600.5,"remainingSec":10})"},
            {"limit as text", R"({"timeLimitSec":"600","remainingSec":10})"},
            {"limit as bool", R"({"timeLimitSec":true,"remainingSec":10})"},
            {"negative time left", R"({"timeLimitSec":600,"remainingSec":-1})"},
            {"more left than the limit", R"({"timeLimitSec":600,"remainingSec":601})"},
            {"time left as text", R"({"timeLimitSec":600,"remainingSec":"10"})"},
            {"time left without a limit", R"({"remainingSec":10})"},
            {"limit without time left", R"({"timeLimitSec":600})"},
            {"null limit", R"({"timeLimitSec":null,"remainingSec":10})"},
        };
        // The two values stand or fall together: a limit of 600 with 601 left gives neither,
        // though the limit alone would be fine. The text written then has no time keys, so a
        // damaged value is not carried into the next save.
        for (const auto &[name, text] : bad)
            QTest::newRow(name) << QString::fromLatin1(text) << empty << OptInt() << OptInt();
    }
    void settingsText()
    {
        QFETCH(QString, input);
        QFETCH(QString, written);
        QFETCH(OptInt, limit);
        QFETCH(OptInt, left);
        // The text of each row is valid JSON, so parsing succeeds and the damage has to be caught
        // by fromMap.
        const ExamSetting setting = ExamSetting::fromMap(ordered_json::parse(input.toStdString()));
        QCOMPARE(setting.timeLimitSec, limit);
        QCOMPARE(setting.remainingSec, left);
        // Being timed depends on the limit and not on the time left, so the row with 0 left counts
        // as timed.
        QCOMPARE(setting.isTimed(), limit.has_value());
        QCOMPARE(InitExam::settingText(setting), written);
    }

    void untimedRunStoredAsBefore()
    {
        RunSteps::startRun(RunSteps::importRow(quiz(5)), ExamSetting{true, 2, 4, false});
        const QString expected = QStringLiteral(R"({"isRandom":true,"rangeIndexStart":2,"rangeIndexEnd":4,"isShowanswer":false})");
        QVERIFY(!session().isTimed());
        tick(30);
        // An untimed run reports 0 as well, so this value alone does not mean that the time is up;
        // isTimed tells the two apart.
        QCOMPARE(session().secondsLeft(), 0);
        // Showing the answers must not reach the stored setting: the expected text keeps
        // isShowanswer false.
        session().setRevealed(true);
        SyncWait::wait(RunSaver::saveExamHistory(false, 30));
        QCOMPARE(onlyRun().exam_setting, expected);

        RunSteps::continueRun(onlyRun());
        QVERIFY(!session().isTimed());
        SyncWait::wait(RunSaver::saveExamHistory(true, 30));
        // Continuing and finishing the run adds no time keys to a setting that had none.
        QCOMPARE(onlyRun().exam_setting, expected);
    }

    void warningsOnceEachThenTimeUp()
    {
        // Six minutes start above both marks, 300 and 60, so both warnings fall within the run.
        RunSteps::startRun(RunSteps::importRow(quiz(3)), timed(3, 360));
        QSignalSpy warnings(&session(), &ExamSessionService::timeWarning);
        QSignalSpy timeUp(&session(), &ExamSessionService::timeUp);
        QSignalSpy left(&session(), &ExamSessionService::timeLeftChanged);

        tick(59);
        QCOMPARE(session().secondsLeft(), 301);
        QCOMPARE(warnings.size(), 0);
        tick(1);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).at(0).toLongLong(), 300);
        // From 300 down to 61, one second short of the next mark; the first warning is not
        // repeated on the way.
        tick(239);
        QCOMPARE(warnings.size(), 1);
        tick(1);
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings.at(1).at(0).toLongLong(), 60);
        // The warning comes at 60, but the last minute begins below it, at 59.
        QVERIFY(!RunCountdown::isLastMinute(60));
        QVERIFY(RunCountdown::isLastMinute(59));
        tick(59);
        QCOMPARE(timeUp.size(), 0);
        QCOMPARE(session().secondsLeft(), 1);
        tick(1);
        QCOMPARE(timeUp.size(), 1);
        QCOMPARE(session().secondsLeft(), 0);
        // One change for each second, the step to zero included: 360 in all.
        QCOMPARE(left.size(), 360);

        // Stopped at zero: nothing more is counted or said.
        tick(5);
        QCOMPARE(timeUp.size(), 1);
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(left.size(), 360);
        QCOMPARE(session().secondsLeft(), 0);
    }

    void continuedBelowAWarningDoesNotRepeatIt()
    {
        ExamSetting setting = timed(3, 600);
        // Already below the 300 mark when the visit opens. Starting there is not passing it, so
        // 239 seconds later, at 60, the first warning is the one for 60.
        setting.remainingSec = 299;
        RunSteps::startRun(RunSteps::importRow(quiz(3)), setting);
        QSignalSpy warnings(&session(), &ExamSessionService::timeWarning);
        tick(239);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).at(0).toLongLong(), 60);
    }

    void reviewAndUntimedRunsDoNotCount()
    {
        RunSteps::startRun(RunSteps::importRow(quiz(2)), timed(2, 120));
        // Saved as finished, so continuing it below opens a review and not a live run.
        SyncWait::wait(RunSaver::saveExamHistory(true, 0));
        RunSteps::continueRun(onlyRun());
        QVERIFY(!session().isLive());
        QVERIFY(session().isTimed());
        QSignalSpy left(&session(), &ExamSessionService::timeLeftChanged);
        tick(10);
        QCOMPARE(left.size(), 0);
        // The session shows the stored time left in a review, and the ten seconds do not touch it.
        QCOMPARE(session().secondsLeft(), 120);
    }

    void suspendKeepsTimeLeft()
    {
        RunSteps::startRun(RunSteps::importRow(quiz(4)), timed(4, 900));
        session().setRevealed(true); // the eye is never written back
        tick(300);
        SyncWait::wait(RunSaver::saveExamHistory(false, 300));
        ExamHistory stored = onlyRun();
        QCOMPARE(stored.exam_setting,
                 QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":4,"isShowanswer":false,"timeLimitSec":900,"remainingSec":600})"));
        QCOMPARE(stored.elapsed_sec, OptInt(300));

        // Time while paused does not count: the next visit starts at 600.
        RunSteps::continueRun(stored);
        QVERIFY(session().isTimed());
        QCOMPARE(session().secondsLeft(), 600);
        // The limit stays the original 900 and is not replaced by the 600 still left when the
        // visit opens.
        QCOMPARE(session().timeLimitSeconds(), 900);
        tick(12);
        SyncWait::wait(RunSaver::saveExamHistory(true, 12));
        stored = onlyRun();
        QCOMPARE(stored.exam_setting,
                 QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":4,"isShowanswer":false,"timeLimitSec":900,"remainingSec":588})"));
        // A save adds the seconds of its own visit to those in the row: 300 + 12 = 312. The caller
        // therefore passes 12 here, not the total.
        QCOMPARE(stored.elapsed_sec, OptInt(312));
        QCOMPARE(stored.not_finish, OptInt(0));
    }

    void killedRunContinuesFromLastSave()
    {
        RunSteps::startRun(RunSteps::importRow(quiz(4)), timed(4, 600));
        tick(100);
        SyncWait::wait(RunSaver::saveExamHistory(false, 100));
        tick(200); // never saved: the program was killed
        // Drops the run without saving, as a killed program would.
        session().clear();
        RunSteps::continueRun(onlyRun());
        // 600 less the 100 that were saved. The 200 seconds after the save are given back, because
        // the row knows nothing of them.
        QCOMPARE(session().secondsLeft(), 500);
    }

    void failedSaveKeepsStoredTimeLeft()
    {
        RunSteps::startRun(RunSteps::importRow(quiz(2)), timed(2, 600));
        tick(100);
        SyncWait::wait(RunSaver::saveExamHistory(false, 100));
        // The setting as the good save left it, with 500 seconds remaining.
        const QString before = session().run().examHistory.exam_setting.value();
        tick(50);
        // The copy cannot be encoded (a key that every use refuses): the record stays as it
        // was, the clock keeps its count.
        m_env->setVariable("QUIZMERE_EXAM_KEY", QStringLiteral("abcdefghijklmnoÄ"));
        // A copy that cannot be encoded throws out of the wait.
        QVERIFY_THROWS_EXCEPTION(std::exception, SyncWait::wait(RunSaver::saveExamHistory(false, 50)));
        QCOMPARE(session().run().examHistory.exam_setting.value(), before);
        // 600 - 100 - 50: the countdown goes on from the clock while the record still says 500, so
        // a later save can store the right time.
        QCOMPARE(session().secondsLeft(), 450);
        QCOMPARE(onlyRun().exam_setting.value(), before);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Must exist while tick runs, which finds it through ManualClock::active().
    std::unique_ptr<ManualClock> m_clock;
};

QTEST_GUILESS_MAIN(TestTimedRun)
#include "tst_timedrun.moc"
