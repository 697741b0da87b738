// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncLibrary.h"
#include "SyncRuns.h"
#include "support/TestEnvironment.h"
#include "server/ServerFixture.h"
#include "server/ServerProcess.h"

#include <QCoroTask>
#include <QtTest>

using namespace SyncRuns;


// The real server process stopped in the middle of a push and started again.
class TestSyncRestart : public QObject
{
    Q_OBJECT

private slots:
    void aPushCutByARestartIsStoredOnce_data();
    void aPushCutByARestartIsStoredOnce();

private:
    void use(TestEnvironment &environment, const QString &library);
    LibrarySync::Report sync(TestEnvironment &environment, const QString &library, const QString &baseUrl,
                             const QByteArray &cookie);
};

// The environment is passed in because each data row makes its own. The library chosen here stays
// current for the save() and codes() that follow.
void TestSyncRestart::use(TestEnvironment &environment, const QString &library)
{
    environment.setVariable("QUIZMERE_DATA_DIR", environment.path(library));
    TestEnvironment::resetProcessState();
}

LibrarySync::Report TestSyncRestart::sync(TestEnvironment &environment, const QString &library, const QString &baseUrl,
                                          const QByteArray &cookie)
{
    use(environment, library);
    // The time limits make a request to a stopped server end, so that the sync can report Offline.
    const RunSyncClient client(baseUrl, cookie, HttpTimeouts{std::chrono::seconds(5), std::chrono::seconds(10)});
    LibrarySync librarySync(client, {.emailKey = ada, .computer = QStringLiteral("computer ") + library});
    return QCoro::waitFor(librarySync.syncNow());
}

void TestSyncRestart::aPushCutByARestartIsStoredOnce_data()
{
    // The column names and types have to match the QFETCH lines of the test.
    QTest::addColumn<QByteArray>("stopAt");
    QTest::addColumn<int>("sentAfterRestart");
    // Stopped before it stored anything: the next sync stores the run.
    QTest::newRow("received, not stored") << QByteArray("sync: push received") << 1;
    // Stopped after storing, before answering: the next sync finds it there.
    QTest::newRow("stored, not answered") << QByteArray("sync: push stored") << 0;
}

void TestSyncRestart::aPushCutByARestartIsStoredOnce()
{
    QFETCH(QByteArray, stopAt);
    QFETCH(int, sentAfterRestart);
    TestEnvironment environment;
    // Both server processes use this directory, so the account, its session and a stored run
    // outlast the restart.
    const QString serverData = environment.path(QStringLiteral("server"));

    // Held by pointer so that it can be destroyed in mid-test, before the second process opens the
    // same data.
    auto first = std::make_unique<ServerProcess>(serverData, QStringList{},
                                                 QMap<QString, QString>{{"QUIZMERE_KILL_AT", QString::fromUtf8(stopAt)}});
    const quint16 firstPort = first->waitUntilListening();
    QVERIFY2(firstPort != 0, first->output().constData());
    const QString firstUrl = ServerProcess::baseUrl(firstPort);
    const ServerFixture::Answer registered =
        ServerFixture::postTo(firstUrl, QStringLiteral("/register"), ServerFixture::registerBody(ada, QStringLiteral("Ada"), password));
    QCOMPARE(registered.status, 200);
    // Only the part before the first semicolon is sent back as the cookie: "a=b; Path=/" gives
    // "a=b".
    const QByteArray cookie = registered.setCookie.split(';').first();

    // There is nothing to push yet, so the server does not reach the point where it stops. This
    // sync also makes the run saved next a new change.
    QCOMPARE(sync(environment, QStringLiteral("A"), firstUrl, cookie).outcome, LibrarySync::Outcome::Done);
    const ExamHistory taken = run(1000, {2}, 0);
    save(taken);
    const LibrarySync::Report cut = sync(environment, QStringLiteral("A"), firstUrl, cookie);
    QCOMPARE(cut.outcome, LibrarySync::Outcome::Offline);
    // The client cannot tell the two cases apart: with no answer it keeps the run queued, whether
    // or not the server stored it.
    QCOMPARE(cut.queued, 1);
    // Waits for the process to be gone, so that two servers never work on the same data.
    QVERIFY(first->hasStopped(10000));
    first.reset();

    ServerProcess second(serverData, {}, {{"QUIZMERE_KILL_AT", QString()}});
    const quint16 secondPort = second.waitUntilListening();
    QVERIFY2(secondPort != 0, second.output().constData());
    // The second process may listen on another port, so the address is made anew; the cookie from
    // the first one is still accepted.
    const QString secondUrl = ServerProcess::baseUrl(secondPort);
    const LibrarySync::Report again = sync(environment, QStringLiteral("A"), secondUrl, cookie);
    QCOMPARE(again.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(again.sent, sentAfterRestart);
    // The queue is empty in both cases: after sending the run, or after finding it already stored.
    QCOMPARE(again.queued, 0);

    // Stored once: the other computer takes in one run, the one saved.
    const LibrarySync::Report other = sync(environment, QStringLiteral("B"), secondUrl, cookie);
    QCOMPARE(other.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(other.received, 1);
    QCOMPARE(codes(), QStringList{*taken.exam_test_uniquecode});
    // Only question 2 was answered wrongly, so a count of 1 shows that the run arrived with its
    // results.
    QCOMPARE(rowOf(*taken.exam_test_uniquecode)->incorrect_count, 1);
}

QTEST_GUILESS_MAIN(TestSyncRestart)
#include "tst_syncrestart.moc"
