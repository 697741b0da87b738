// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncLibrary.h"
#include "SyncRuns.h"
#include "support/TestEnvironment.h"
#include "server/ServerFixture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace SyncRuns;

namespace {

// A quizmere-server process on a free port with its data (accounts, sessions, runs) in a
// directory, so that a second process takes over where the first stopped.
class ServerProcess
{
public:
    ServerProcess(const QString &dataDirectory, const QByteArray &killAt = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUIZMERE_TOKEN_KEY"), AppSettings::current().tokenKey);
        if (killAt.isEmpty())
            environment.remove(QStringLiteral("QUIZMERE_KILL_AT"));
        else
            environment.insert(QStringLiteral("QUIZMERE_KILL_AT"), QString::fromUtf8(killAt));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(QUIZMERE_BINARY_DIR "/src/server/quizmere-server"),
                        {"--port", "0", "--data", dataDirectory});
    }

    ~ServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The server's address once it listens; empty when the process stopped instead.
    QString waitUntilListening()
    {
        static const QRegularExpression listening(QStringLiteral("listening on \\S+ port (\\d+)"));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            m_output += m_process.readAllStandardError();
            const auto match = listening.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                return QStringLiteral("http://127.0.0.1:%1").arg(match.captured(1));
            if (m_process.state() == QProcess::NotRunning)
                return QString();
            m_process.waitForReadyRead(200);
        }
        return QString();
    }

    bool hasStopped(int waitMs) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(waitMs); }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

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

void TestSyncRestart::use(TestEnvironment &environment, const QString &library)
{
    environment.setVariable("QUIZMERE_DATA_DIR", environment.path(library));
    TestEnvironment::resetProcessState();
}

LibrarySync::Report TestSyncRestart::sync(TestEnvironment &environment, const QString &library, const QString &baseUrl,
                                          const QByteArray &cookie)
{
    use(environment, library);
    const RunSyncClient client(baseUrl, cookie, HttpTimeouts{std::chrono::seconds(5), std::chrono::seconds(10)});
    LibrarySync librarySync(client, {.emailKey = ada, .computer = QStringLiteral("computer ") + library});
    return QCoro::waitFor(librarySync.syncNow());
}

void TestSyncRestart::aPushCutByARestartIsStoredOnce_data()
{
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
    const QString serverData = environment.path(QStringLiteral("server"));

    auto first = std::make_unique<ServerProcess>(serverData, stopAt);
    const QString firstUrl = first->waitUntilListening();
    QVERIFY2(!firstUrl.isEmpty(), first->output().constData());
    const ServerFixture::Answer registered =
        ServerFixture::postTo(firstUrl, QStringLiteral("/register"), ServerFixture::registerBody(ada, QStringLiteral("Ada"), password));
    QCOMPARE(registered.status, 200);
    const QByteArray cookie = registered.setCookie.split(';').first();

    QCOMPARE(sync(environment, QStringLiteral("A"), firstUrl, cookie).outcome, LibrarySync::Outcome::Done);
    const ExamHistory taken = run(1000, {2}, 0);
    save(taken);
    const LibrarySync::Report cut = sync(environment, QStringLiteral("A"), firstUrl, cookie);
    QCOMPARE(cut.outcome, LibrarySync::Outcome::Offline);
    QCOMPARE(cut.queued, 1);
    QVERIFY(first->hasStopped(10000));
    first.reset();

    ServerProcess second(serverData);
    const QString secondUrl = second.waitUntilListening();
    QVERIFY2(!secondUrl.isEmpty(), second.output().constData());
    const LibrarySync::Report again = sync(environment, QStringLiteral("A"), secondUrl, cookie);
    QCOMPARE(again.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(again.sent, sentAfterRestart);
    QCOMPARE(again.queued, 0);

    // Stored once: the other computer takes in one run, the one saved.
    const LibrarySync::Report other = sync(environment, QStringLiteral("B"), secondUrl, cookie);
    QCOMPARE(other.outcome, LibrarySync::Outcome::Done);
    QCOMPARE(other.received, 1);
    QCOMPARE(codes(), QStringList{*taken.exam_test_uniquecode});
    QCOMPARE(rowOf(*taken.exam_test_uniquecode)->incorrect_count, 1);
}

QTEST_GUILESS_MAIN(TestSyncRestart)
#include "tst_syncrestart.moc"
