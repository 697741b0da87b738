// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/SyncWait.h"
#include "core/mistakes/MissedRanking.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamRepository.h"
#include "core/store/SqliteStatement.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncLibrary.h"
#include "SyncRuns.h"
#include "support/TestEnvironment.h"
#include "server/PostgresInstance.h"
#include "server/ServerFixture.h"

#include <QCoroTask>
#include <QtTest>

#include <sqlite3.h>

using namespace SyncRuns;

// Two libraries (data directories) of one process and one real server: the test switches the
// library the core works on before each step.
class TestLibrarySync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aFinishedRunReachesTheOtherLibrary();
    void aPausedRunIsContinuedOnEitherComputer();
    void aPausedRunChangedOnBothIsKeptTwice();
    void finishedRunsOfOneCodeAreBothKept();
    void deletionsTravelUnlessChangedLater();
    void aPushRepeatedAfterALostAnswerIsStoredOnce();
    void runsTakenBeforeSyncGoOnlyWhenAsked();
    void anotherAccountsRunsStayHere();
    void changesMadeOfflineGoOutLater();
    void theRunBeingTakenIsNotReplaced();
    void theEventLoopTurnsWhileAPullIsStored();
    void turnedOffItKeepsTheChangesForLater();
    void removingFromTheServerKeepsTheRunsHere();

private:
    void use(const QString &library);
    LibrarySync::Report sync(const QString &library, const QByteArray &cookie, const QString &email = ada,
                             bool includeExisting = false);

    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<TestEnvironment> m_environment;
    // Session cookie of the account `ada`. It belongs to this test's server, so init() fetches a
    // new one each time.
    QByteArray m_ada;
};

// usePostgres() is tried only when the variable is set. If it then fails, QSKIP here skips the
// whole class instead of quietly running the cases on the other database.
void TestLibrarySync::initTestCase()
{
    // The same cases on PostgreSQL, as the test's second ctest entry runs them.
    if (qEnvironmentVariableIsSet("QUIZMERE_TEST_POSTGRES") && !ServerFixture::usePostgres())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL for this test: ") + PostgresInstance::unavailableReason()));
}

void TestLibrarySync::init()
{
    m_server = std::make_unique<ServerFixture>();
    m_environment = std::make_unique<TestEnvironment>();
    m_ada = m_server->registerAccount(ada, password);
}

void TestLibrarySync::cleanup()
{
    m_environment.reset();
    m_server.reset();
}

// The variable is changed before the reset, so that the core starts again on the new directory.
// The directory of the library left behind stays, and a later use() finds its runs again.
void TestLibrarySync::use(const QString &library)
{
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path(library));
    TestEnvironment::resetProcessState();
}

// Leaves `library` as the current one: the save(), rows() and codes() that follow a sync in the
// tests act on it. The cookie and the email are separate arguments and have to be of the same
// account.
LibrarySync::Report TestLibrarySync::sync(const QString &library, const QByteArray &cookie, const QString &email,
                                          bool includeExisting)
{
    use(library);
    const RunSyncClient client(m_server->baseUrl(), cookie);
    LibrarySync librarySync(client, {.emailKey = email, .computer = QStringLiteral("computer ") + library, .includeExisting = includeExisting});
    return QCoro::waitFor(librarySync.syncNow());
}

void TestLibrarySync::aFinishedRunReachesTheOtherLibrary()
{
    // An empty first sync, so that the run saved next counts as a new change. Runs already present
    // at the first sync are sent only when asked for.
    QCOMPARE(sync("A", m_ada).outcome, LibrarySync::Outcome::Done);
    const ExamHistory finished = run(1000, {1, 2}, 0);
    save(finished);
    const auto sent = sync("A", m_ada);
    QCOMPARE(sent.sent, 1);
    QCOMPARE(sent.queued, 0);

    const auto received = sync("B", m_ada);
    QCOMPARE(received.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(received.received, 1);
    const auto there = rowOf(*finished.exam_test_uniquecode);
    QVERIFY(there);
    ExamHistory expected = finished;
    // The row id is local to each database, so it is the one field taken over before comparing.
    expected.id = there->id;
    QCOMPARE(*there, expected);
    // Its outcomes count in this library's ranking of missed questions.
    SyncWait::wait(MissedRanking::fill(examCode));
    const QList<MissedQuestion> missed = MissedRanking::rank(fourQuestions(), examCode, 10);
    // Questions 1 and 2 of the four were answered wrongly, so two are ranked and the limit of 10
    // cuts nothing.
    QCOMPARE(missed.size(), 2);
    // Nothing new the next time, and nothing sent back.
    const auto again = sync("B", m_ada);
    QCOMPARE(again.received, 0);
    // A run taken in from the server must not count as a change made here, or the libraries would
    // send it back and forth.
    QCOMPARE(again.sent, 0);
}

void TestLibrarySync::aPausedRunIsContinuedOnEitherComputer()
{
    sync("A", m_ada);
    ExamHistory paused = run(2000, {}, 1);
    save(paused);
    sync("A", m_ada);

    sync("B", m_ada);
    paused.elapsed_sec = 300;
    // The code is the same, so this writes over the row B took in and is a change of that run, not
    // a second run.
    save(paused);
    QCOMPARE(sync("B", m_ada).sent, 1);

    QCOMPARE(sync("A", m_ada).received, 1);
    QCOMPARE(rowOf(*paused.exam_test_uniquecode)->elapsed_sec, 300);
    paused.elapsed_sec = 500;
    paused.not_finish = 0;
    save(paused);
    QCOMPARE(sync("A", m_ada).sent, 1);

    sync("B", m_ada);
    // Each change was made on top of the one before it, after a sync, so there is no conflict and
    // no copy.
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rowOf(*paused.exam_test_uniquecode)->elapsed_sec, 500);
    QCOMPARE(rowOf(*paused.exam_test_uniquecode)->not_finish, 0);
}

void TestLibrarySync::aPausedRunChangedOnBothIsKeptTwice()
{
    sync("A", m_ada);
    ExamHistory paused = run(3000, {}, 1);
    save(paused);
    sync("A", m_ada);
    sync("B", m_ada);

    // Both offline: A saves first, B later.
    use("A");
    // Both changes start from the same `paused`, so neither library has seen the other's: this is
    // what makes the conflict.
    ExamHistory onA = paused;
    onA.elapsed_sec = 111;
    save(onA);
    // The later save wins, so the two saves need times that differ.
    QTest::qWait(20);
    use("B");
    ExamHistory onB = paused;
    onB.elapsed_sec = 222;
    save(onB);

    // A goes first and meets no conflict; B then finds A's change on the server and has to settle
    // it.
    QCOMPARE(sync("A", m_ada).sent, 1);
    const auto merged = sync("B", m_ada);
    QCOMPARE(merged.keptBoth, 1);
    // Nothing is left waiting, so the merged state has gone out within the same sync.
    QCOMPARE(merged.queued, 0);
    // B's save is the later: it is the run; A's stays beside it as a paused copy.
    QCOMPARE(rows().size(), 2);
    QCOMPARE(rowOf(*paused.exam_test_uniquecode)->elapsed_sec, 222);
    const QStringList onBoth = codes();

    sync("A", m_ada);
    // A takes in the copy under the code it was given on B. A copy made anew here would show as a
    // different code.
    QCOMPARE(codes(), onBoth);
    QCOMPARE(rowOf(*paused.exam_test_uniquecode)->elapsed_sec, 222);
    // Without this flag the loop would pass even if no row had another code.
    bool copyFound = false;
    for (const ExamHistory &row : rows()) {
        if (row.exam_test_uniquecode != paused.exam_test_uniquecode) {
            QCOMPARE(row.elapsed_sec, 111);
            QCOMPARE(row.not_finish, 1);
            // The title names the computer the copy's state came from, as given in the sync
            // options: "computer " and the library, here A.
            QCOMPARE(row.exam_title, QStringLiteral("Sync practice (from computer A)"));
            copyFound = true;
        }
    }
    QVERIFY(copyFound);
}

void TestLibrarySync::finishedRunsOfOneCodeAreBothKept()
{
    sync("A", m_ada);
    sync("B", m_ada);
    use("A");
    // The code comes from the exam code and the start time, so two runs started at 4000 share it
    // although their answers differ.
    save(run(4000, {0}, 0));
    use("B");
    save(run(4000, {0, 1, 2}, 0));

    sync("A", m_ada);
    const auto merged = sync("B", m_ada);
    QCOMPARE(merged.keptBoth, 1);
    QCOMPARE(rows().size(), 2);
    const QStringList onB = codes();
    sync("A", m_ada);
    QCOMPARE(codes(), onB);
    QList<qint64> incorrect;
    for (const ExamHistory &row : rows())
        incorrect << row.incorrect_count.value_or(-1);
    // Sorted because only the pair matters: one wrong answer from A's run and three from B's. A
    // missing count would show up as -1.
    std::sort(incorrect.begin(), incorrect.end());
    QCOMPARE(incorrect, (QList<qint64>{1, 3}));
}

void TestLibrarySync::deletionsTravelUnlessChangedLater()
{
    sync("A", m_ada);
    ExamHistory first = run(5000, {}, 0);
    // The first run is finished and the second paused; only the second is continued on B after A
    // has deleted it.
    ExamHistory second = run(6000, {}, 1);
    save(first);
    save(second);
    sync("A", m_ada);
    sync("B", m_ada);
    QCOMPARE(rows().size(), 2);

    // A deletes both; B meanwhile continues the paused one.
    use("A");
    // Looked up by code, since the row ids of A need not be those of B.
    DbHelper::instance().deleteExamHistoryById(*rowOf(*first.exam_test_uniquecode)->id);
    DbHelper::instance().deleteExamHistoryById(*rowOf(*second.exam_test_uniquecode)->id);
    use("B");
    second.elapsed_sec = 999;
    save(second);

    // A sends both deletions first. B then drops the first run but keeps the second, whose change
    // is later than the deletion.
    sync("A", m_ada);
    sync("B", m_ada);
    QCOMPARE(codes(), QStringList{*second.exam_test_uniquecode});
    QCOMPARE(rowOf(*second.exam_test_uniquecode)->elapsed_sec, 999);
    sync("A", m_ada);
    // The run that A deleted comes back to it with B's 999 seconds.
    QCOMPARE(codes(), QStringList{*second.exam_test_uniquecode});
    QCOMPARE(rowOf(*second.exam_test_uniquecode)->elapsed_sec, 999);
}

void TestLibrarySync::aPushRepeatedAfterALostAnswerIsStoredOnce()
{
    sync("A", m_ada);
    save(run(7000, {}, 0));
    QCOMPARE(sync("A", m_ada).sent, 1);
    // As if the answer had been lost: the library still holds the run as unsent.
    SqliteStatement(DbHelper::instance().database(), QStringLiteral("DELETE FROM sync_known")).execute();
    // With sync_known emptied, the library has no record that the server holds the run, so it is
    // queued once more.
    SyncLibrary::queueAll();
    const auto again = sync("A", m_ada);
    QCOMPARE(again.outcome, LibrarySync::Outcome::Done);
    // The server already has the run, so the repeated push counts as nothing sent, yet it still
    // empties the queue.
    QCOMPARE(again.sent, 0);
    QCOMPARE(again.queued, 0);
    const auto other = sync("B", m_ada);
    QCOMPARE(other.received, 1);
    QCOMPARE(rows().size(), 1);
}

void TestLibrarySync::runsTakenBeforeSyncGoOnlyWhenAsked()
{
    // No sync has chosen a library yet, so it has to be chosen before the first save.
    use("A");
    save(run(8000, {}, 0));
    save(run(9000, {}, 0));
    const auto first = sync("A", m_ada);
    QVERIFY(first.firstSync);
    QCOMPARE(first.existingRuns, 2);
    // The two runs are reported but held back, so that the user can be asked about them first.
    QCOMPARE(first.sent, 0);

    use("C");
    save(run(10000, {}, 0));
    const auto offered = sync("C", m_ada, ada, true);
    QCOMPARE(offered.existingRuns, 1);
    QCOMPARE(offered.sent, 1);
    sync("B", m_ada);
    // Only C's run, started at 10000, reached the server; those of 8000 and 9000 stayed in A.
    QCOMPARE(codes(), QStringList{InitExam::testUniqueCode(examCode, 10000)});
}

void TestLibrarySync::anotherAccountsRunsStayHere()
{
    sync("A", m_ada);
    save(run(11000, {}, 0));
    const QByteArray bobCookie = m_server->registerAccount(bob, password);
    const auto refused = sync("A", bobCookie, bob);
    // The first sync tied library A to the first account. Another account is turned away, and the
    // waiting run stays queued for its owner.
    QCOMPARE(refused.outcome, LibrarySync::Outcome::NotOwner);
    QCOMPARE(refused.owner, ada);
    QCOMPARE(refused.queued, 1);
    // Bob's other library sees nothing of Ada's.
    QCOMPARE(sync("B", bobCookie, bob).received, 0);
    QVERIFY(rows().isEmpty());
    // The owner signing in again sends what waited.
    QCOMPARE(sync("A", m_ada).sent, 1);
}

void TestLibrarySync::changesMadeOfflineGoOutLater()
{
    sync("A", m_ada);
    save(run(12000, {}, 0));
    use("A");
    // A port where no server is expected, with short time limits so that the test does not hang if
    // the connection is not refused at once.
    const RunSyncClient away(QStringLiteral("http://127.0.0.1:1"), m_ada, HttpTimeouts{std::chrono::milliseconds(500),
                                                                                      std::chrono::milliseconds(500)});
    LibrarySync offline(away, {.emailKey = ada, .computer = QStringLiteral("computer A")});
    const auto report = QCoro::waitFor(offline.syncNow());
    QCOMPARE(report.outcome, LibrarySync::Outcome::Offline);
    // A sync that fails leaves the run in the queue, from where the next one sends it.
    QCOMPARE(report.queued, 1);
    QCOMPARE(sync("A", m_ada).sent, 1);
}

void TestLibrarySync::theRunBeingTakenIsNotReplaced()
{
    sync("A", m_ada);
    ExamHistory paused = run(13000, {}, 1);
    save(paused);
    sync("A", m_ada);
    sync("B", m_ada);
    use("A");
    paused.elapsed_sec = 444;
    save(paused);
    sync("A", m_ada);

    // B has the run open meanwhile.
    use("B");
    const RunSyncClient client(m_server->baseUrl(), m_ada);
    LibrarySync::Options options{.emailKey = ada, .computer = QStringLiteral("computer B")};
    const QString open = *paused.exam_test_uniquecode;
    // The code is captured by value, so the check does not depend on `paused`. It holds back this
    // one run only.
    options.runInUse = [open](const QString &code) { return code == open; };
    LibrarySync busy(client, options);
    const auto waiting = QCoro::waitFor(busy.syncNow());
    QCOMPARE(waiting.outcome, LibrarySync::Outcome::Done);
    QVERIFY(waiting.waitingForRun);
    // Still the time B took in at first; A's 444 is already on the server.
    QCOMPARE(rowOf(open)->elapsed_sec, 60);

    // Once the run is left, the next sync takes the change in.
    const auto later = sync("B", m_ada);
    QVERIFY(!later.waitingForRun);
    // The change held back must be offered again: had the busy sync marked it as taken in, B would
    // stay at 60.
    QCOMPARE(rowOf(open)->elapsed_sec, 444);
}

void TestLibrarySync::theEventLoopTurnsWhileAPullIsStored()
{
    constexpr int count = 2000;
    use("A");
    {
        // One transaction spares a commit for each of the 2000 inserts, and the block ends it
        // before the sync begins.
        DbTransaction transaction(DbHelper::instance());
        for (int i = 0; i < count; ++i)
            DbHelper::instance().insertExamHistory(run(100000 + i, {i % 4}, 0));
        transaction.commit();
    }
    // The runs were there before A's first sync, so they go out only because the last argument
    // asks for it.
    QCOMPARE(sync("A", m_ada, ada, true).sent, count);

    use("B");
    // Read after use("B"), so that the probe opens B's file and not A's.
    const QString path = DbHelper::instance().database().databaseName();
    // A connection of the test's own tells whether the library is being written at a tick.
    sqlite3 *probe = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &probe, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // With no busy timeout a locked database is reported at once. Waiting for the lock would block
    // the very event loop that is being measured.
    sqlite3_busy_timeout(probe, 0);
    int ticks = 0;
    int ticksWhileStoring = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        // BEGIN IMMEDIATE asks for the write lock straight away, so SQLITE_BUSY means that another
        // connection is writing. When the lock is granted, the rollback gives it back at once so
        // that the sync is not held up.
        if (sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY)
            ++ticksWhileStoring;
        else
            sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    timer.start();
    const RunSyncClient client(m_server->baseUrl(), m_ada);
    LibrarySync librarySync(client, {.emailKey = ada, .computer = QStringLiteral("computer B")});
    // waitFor() runs an event loop until the sync ends, and the timer can tick only in there.
    const LibrarySync::Report report = QCoro::waitFor(librarySync.syncNow());
    // Stopped before the probe is closed, so that no tick can use a closed connection.
    timer.stop();
    sqlite3_close(probe);
    QCOMPARE(report.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(report.received, count);
    QCOMPARE(rows().size(), count);
    // The timer of this thread fired while pages were being stored.
    QVERIFY2(ticksWhileStoring > 0, qPrintable(QStringLiteral("%1 ticks, none while storing").arg(ticks)));
}

void TestLibrarySync::turnedOffItKeepsTheChangesForLater()
{
    QCOMPARE(sync("A", m_ada).outcome, LibrarySync::Outcome::Done);
    QVERIFY(SyncLibrary::lastSynced());
    sync("B", m_ada);
    use("A");
    SyncLibrary::setTurnedOff(true);
    const ExamHistory finished = run(14000, {}, 0);
    save(finished);
    ExamHistory deleted = run(15000, {}, 0);
    save(deleted);
    const auto off = sync("A", m_ada);
    QCOMPARE(off.outcome, LibrarySync::Outcome::TurnedOff);
    // Turning sync off stops the sending, not the recording: both saves are counted as waiting.
    QCOMPARE(off.queued, 2);
    QCOMPARE(sync("B", m_ada).received, 0);

    // What changed meanwhile goes out once it is on again, deletions too.
    use("A");
    SyncLibrary::setTurnedOff(false);
    QVERIFY(!SyncLibrary::isTurnedOff());
    QCOMPARE(sync("A", m_ada).sent, 2);
    QCOMPARE(sync("B", m_ada).received, 2);
    use("A");
    DbHelper::instance().deleteExamHistoryById(*rowOf(*deleted.exam_test_uniquecode)->id);
    SyncLibrary::setTurnedOff(true);
    // Starts the process state afresh between off and on, so the waiting deletion has to come from
    // the library's own data and not from memory.
    use("A");
    SyncLibrary::setTurnedOff(false);
    // A deletion counts as one change sent.
    QCOMPARE(sync("A", m_ada).sent, 1);
    sync("B", m_ada);
    QCOMPARE(codes(), QStringList{*finished.exam_test_uniquecode});
}

void TestLibrarySync::removingFromTheServerKeepsTheRunsHere()
{
    sync("A", m_ada);
    const ExamHistory first = run(16000, {}, 0);
    save(first);
    save(run(17000, {}, 1));
    sync("A", m_ada);
    const QByteArray bobCookie = m_server->registerAccount(bob, password);
    sync("C", bobCookie, bob);
    save(run(18000, {}, 0));
    // Bob has one run on the same server, to show later that the removal touches one account only.
    sync("C", bobCookie, bob);

    use("A");
    const RunSyncClient client(m_server->baseUrl(), m_ada);
    LibrarySync librarySync(client, {.emailKey = ada, .computer = QStringLiteral("computer A")});
    const LibrarySync::Removal removal = QCoro::waitFor(librarySync.removeServerRuns());
    QCOMPARE(removal.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(removal.runs, 2);
    // Here the runs stay, and sync is off so that the next save does not send them again.
    QCOMPARE(rows().size(), 2);
    QVERIFY(SyncLibrary::isTurnedOff());
    QCOMPARE(sync("A", m_ada).outcome, LibrarySync::Outcome::TurnedOff);

    // A new computer of Ada's gets nothing; Bob's runs are untouched.
    const auto fresh = sync("B", m_ada);
    QCOMPARE(fresh.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(fresh.received, 0);
    QCOMPARE(sync("D", bobCookie, bob).received, 1);

    // Turned on again, a changed run goes out as a new one.
    use("A");
    SyncLibrary::setTurnedOff(false);
    // A copy of the first run with the same code, so the save writes over the stored row.
    ExamHistory changed = first;
    changed.elapsed_sec = 99;
    save(changed);
    // Only the changed run goes out; the unchanged one of 17000 is not sent again just because
    // sync is on.
    QCOMPARE(sync("A", m_ada).sent, 1);
    QCOMPARE(sync("B", m_ada).received, 1);
    QCOMPARE(rowOf(*first.exam_test_uniquecode)->elapsed_sec, 99);

    // Without a session nothing is removed.
    use("A");
    // A cookie the server did not issue, so it refuses the removal as signed out.
    const RunSyncClient signedOut(m_server->baseUrl(), QByteArray("qm_session=0123456789abcdef"));
    LibrarySync stranger(signedOut, {.emailKey = ada, .computer = QStringLiteral("computer A")});
    QCOMPARE(QCoro::waitFor(stranger.removeServerRuns()).outcome, LibrarySync::Outcome::SignedOut);
    // A removal that was refused must not switch sync off, unlike the successful one above.
    QVERIFY(!SyncLibrary::isTurnedOff());
    // The changed run sent earlier is still on the server, where a new library finds it.
    QCOMPARE(sync("E", m_ada).received, 1);
}

QTEST_GUILESS_MAIN(TestLibrarySync)
#include "tst_librarysync.moc"
