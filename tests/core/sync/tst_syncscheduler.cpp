// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamRepository.h"
#include "core/sync/SyncLibrary.h"
#include "core/sync/SyncScheduler.h"
#include "SyncRuns.h"
#include "support/TestEnvironment.h"
#include "server/ServerFixture.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

using namespace SyncRuns;
using namespace std::chrono_literals;

namespace {

// The account the scheduler syncs for, as the test sets it.
class TestAccountSource : public SyncAccountSource
{
public:
    std::optional<SyncAccount> current;
    int refused = 0;

    // A copy: QCoro's Task moves from an lvalue given to co_return.
    QCoro::Task<std::optional<SyncAccount>> account() override { co_return std::optional<SyncAccount>(current); }
    bool sessionRefused() override
    {
        ++refused;
        return false;
    }
};

// Short waits, so that a test sees several turns of the schedule; nothing is periodic unless
// the test asks.
SyncScheduler::Options quickOptions(const QString &computer)
{
    return {.computer = computer, .schedule = {.afterSave = 10ms, .every = 1h, .firstRetry = 20ms, .longestRetry = 80ms}};
}

} // namespace

// The scheduler of one library at a time against one real server.
class TestSyncScheduler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aSaveIsSentAndArrivesOnSignInElsewhere();
    void aLibraryWithRunsWaitsForTheUsersFirstSync();
    void anUnreachableServerIsRetriedWithGrowingWaits();
    void signingOutStopsTheSchedule();
    void aRequestDuringASyncRunsAfterIt();
    void anEndedSessionIsToldToTheSource();
    void turnedOffItSendsNothingUntilOnAgain();

private:
    void use(const QString &library);
    SyncAccount adaAt(const QString &baseUrl) const { return {baseUrl, ada, m_ada}; }
    // Waits until the spy of syncFinished has seen `syncs` syncs in all.
    static bool finishes(QSignalSpy &finished, int syncs);

    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<TestEnvironment> m_environment;
    QByteArray m_ada;
};

void TestSyncScheduler::init()
{
    m_server = std::make_unique<ServerFixture>();
    m_environment = std::make_unique<TestEnvironment>();
    m_ada = m_server->registerAccount(ada, password);
}

void TestSyncScheduler::cleanup()
{
    m_environment.reset();
    m_server.reset();
}

void TestSyncScheduler::use(const QString &library)
{
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path(library));
    TestEnvironment::resetProcessState();
}

bool TestSyncScheduler::finishes(QSignalSpy &finished, int syncs)
{
    while (finished.size() < syncs) {
        if (!finished.wait(10000))
            return false;
    }
    return true;
}

void TestSyncScheduler::aSaveIsSentAndArrivesOnSignInElsewhere()
{
    TestAccountSource source;
    source.current = adaAt(m_server->baseUrl());
    const ExamHistory taken = run(1000, {1}, 0);
    {
        use("A");
        SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
        QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
        // Signing in on a library without runs turns sync on by itself.
        scheduler.start();
        QVERIFY(finishes(finished, 1));
        QCOMPARE(scheduler.status().state, SyncState::UpToDate);
        QCOMPARE(SyncLibrary::owner(), ada);

        // A save through the repository (as a run's save) goes out by itself.
        QCoro::waitFor(ExamRepository::instance().insertExamHistory(taken));
        QCOMPARE(scheduler.status().state, SyncState::Waiting);
        QCOMPARE(scheduler.status().waiting, 1);
        QVERIFY(finishes(finished, 2));
        QCOMPARE(scheduler.lastReport().sent, 1);
        QCOMPARE(scheduler.status().state, SyncState::UpToDate);
        QVERIFY(scheduler.status().lastSyncMs > 0);
    }
    use("B");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer B")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    QSignalSpy arrived(&scheduler, &SyncScheduler::runsArrived);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(arrived.at(0).at(0).toInt(), 1);
    QCOMPARE(codes(), QStringList{*taken.exam_test_uniquecode});
}

void TestSyncScheduler::aLibraryWithRunsWaitsForTheUsersFirstSync()
{
    TestAccountSource source;
    source.current = adaAt(m_server->baseUrl());
    use("A");
    save(run(2000, {}, 0));
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    QCOMPARE(scheduler.status().state, SyncState::Off);
    QVERIFY(!SyncLibrary::owner());

    // The user's sync turns it on, the runs already here sent as asked.
    scheduler.syncNow(true);
    QVERIFY(finishes(finished, 2));
    QCOMPARE(scheduler.status().state, SyncState::UpToDate);
    QCOMPARE(scheduler.lastReport().sent, 1);
    QCOMPARE(scheduler.status().existingRuns, 1);
}

void TestSyncScheduler::anUnreachableServerIsRetriedWithGrowingWaits()
{
    TestAccountSource source;
    source.current = adaAt(QStringLiteral("http://127.0.0.1:1"));
    use("A");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QList<qint64> waits;
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(finishes(finished, i));
        QCOMPARE(scheduler.status().state, SyncState::Offline);
        waits << scheduler.retryDelay().count();
    }
    QCOMPARE(waits, (QList<qint64>{20, 40, 80, 80}));

    // The server answers again: the next retry gets through and the waits start over.
    source.current = adaAt(m_server->baseUrl());
    QVERIFY(finishes(finished, 5));
    QCOMPARE(scheduler.status().state, SyncState::UpToDate);
    QCOMPARE(scheduler.retryDelay().count(), 0);
    QCOMPARE(SyncLibrary::owner(), ada);
}

void TestSyncScheduler::signingOutStopsTheSchedule()
{
    TestAccountSource source;
    source.current = adaAt(QStringLiteral("http://127.0.0.1:1"));
    use("A");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    QVERIFY(scheduler.retryDelay().count() > 0);
    scheduler.stop();
    QVERIFY(!scheduler.isStarted());
    QCOMPARE(scheduler.retryDelay().count(), 0);

    // Neither a retry nor a save starts a sync now.
    source.current = adaAt(m_server->baseUrl());
    QSignalSpy started(&scheduler, &SyncScheduler::syncStarted);
    scheduler.runsChanged();
    QTest::qWait(200);
    QCOMPARE(started.size(), 0);
    // Signing in again starts it over.
    scheduler.start();
    QVERIFY(finishes(finished, 2));
    QCOMPARE(scheduler.status().state, SyncState::UpToDate);
}

void TestSyncScheduler::aRequestDuringASyncRunsAfterIt()
{
    TestAccountSource source;
    source.current = adaAt(m_server->baseUrl());
    use("A");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    bool overlapped = false;
    int running = 0;
    connect(&scheduler, &SyncScheduler::syncStarted, this, [&] { overlapped |= ++running > 1; });
    connect(&scheduler, &SyncScheduler::syncFinished, this, [&] { --running; });
    scheduler.syncNow();
    scheduler.syncNow();
    scheduler.syncNow();
    QVERIFY(scheduler.isSyncing());
    // The requests made meanwhile run as one more sync.
    QVERIFY(finishes(finished, 2));
    QVERIFY(!overlapped);
    QVERIFY(!scheduler.isSyncing());
    QTest::qWait(50);
    QVERIFY(!scheduler.isSyncing());
}

void TestSyncScheduler::anEndedSessionIsToldToTheSource()
{
    TestAccountSource source;
    source.current = SyncAccount{m_server->baseUrl(), ada, "session=ended"};
    use("A");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    QCOMPARE(scheduler.status().state, SyncState::SignedOut);
    QCOMPARE(source.refused, 1);
    // No one signed in: nothing to sync for.
    source.current.reset();
    scheduler.syncNow();
    QVERIFY(finishes(finished, 2));
    QCOMPARE(scheduler.status().state, SyncState::SignedOut);
}

void TestSyncScheduler::turnedOffItSendsNothingUntilOnAgain()
{
    TestAccountSource source;
    source.current = adaAt(m_server->baseUrl());
    use("A");
    SyncScheduler scheduler(source, quickOptions(QStringLiteral("computer A")));
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    // The library keeps when the sync ended (the scheduler tells its own clock of the same moment).
    const std::optional<qint64> kept = SyncLibrary::lastSynced();
    QVERIFY(kept);
    QVERIFY(qAbs(*kept - scheduler.status().lastSyncMs) < 5000);

    SyncLibrary::setTurnedOff(true);
    scheduler.refresh();
    QCOMPARE(scheduler.status().state, SyncState::Off);
    QCoro::waitFor(ExamRepository::instance().insertExamHistory(run(2000, {}, 0)));
    QVERIFY(finishes(finished, 2));
    QCOMPARE(scheduler.status().state, SyncState::Off);
    QCOMPARE(scheduler.status().waiting, 1);
    // The user's request is refused the same way.
    scheduler.syncNow();
    QVERIFY(finishes(finished, 3));
    QCOMPARE(scheduler.lastReport().outcome, LibrarySync::Outcome::TurnedOff);
    QCOMPARE(scheduler.status().state, SyncState::Off);

    SyncLibrary::setTurnedOff(false);
    scheduler.syncNow();
    QVERIFY(finishes(finished, 4));
    QCOMPARE(scheduler.lastReport().sent, 1);
    QCOMPARE(scheduler.status().state, SyncState::UpToDate);
}

QTEST_GUILESS_MAIN(TestSyncScheduler)
#include "tst_syncscheduler.moc"
