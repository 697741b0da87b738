// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/SyncCredential.h"
#include "core/account/keyring/KeyringSecretStore.h"
#include "core/common/SyncWait.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/sync/SyncLibrary.h"
#include "server/ServerFixture.h"
#include "support/PrivateKeyring.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Runs the built command line program as a child process and checks what its user sees: exit
// status, output, error text and the runs left in a library. init() gives each case a new server
// and a new environment; cli() launches the program against them, while addRun() and runsIn() open
// the same libraries from inside the test process. The server answers from this process, so every
// wait for the child has to keep the event loop turning. m_bus is read at each launch, so a case
// can swap the keyring for a dead bus before it calls cli(). The keyring is shared by the cases,
// which is why cleanup() empties it.
const QString ada = QStringLiteral("ada@example.com");
const QString bob = QStringLiteral("bob@example.com");
const QString password = QStringLiteral("abcd1234");

struct Result
{
    // -1 means the process did not end normally. The program's own statuses in these cases are 0,
    // 1 and 2, so a crash can't be mistaken for one of them.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// quizmere-cli sync against a real server in this process, on two data directories, with a
// keyring on a session bus of the test's own (or, where a case says so, none at all).
class TestSyncCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runsGoFromOneLibraryToTheOther();
    void wrongArgumentsExitTwo_data();
    void wrongArgumentsExitTwo();
    void failuresExitOne();
    void laterSyncsNeedNoPassword();
    void anEndedSignInSaysWhyWithoutATerminal();
    void withoutAKeyringThePasswordIsNeededEachTime();
    void onATerminalThePasswordIsAskedWithTheReason();
    void aPullKilledMidwayLeavesTheLibraryWhole_data();
    void aPullKilledMidwayLeavesTheLibraryWhole();

private:
    Result cli(const QString &library, const QStringList &arguments, const QByteArray &input = {},
               const QString &killAt = {});
    qint64 runsIn(const QString &library);
    void addRun(const QString &library, qint64 startedAt);

    // Started once in initTestCase() and shared by the cases, unlike the server and the
    // environment below, which init() replaces each time.
    std::unique_ptr<PrivateKeyring> m_keyring;
    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<TestEnvironment> m_environment;
    QString m_bus; // the session bus of the command: the test's keyring, or one where nothing answers
};

void TestSyncCommand::initTestCase()
{
    m_keyring = std::make_unique<PrivateKeyring>();
    // A failure in initTestCase() makes Qt Test run none of the cases, so a machine without a
    // working keyring gives one clear message instead of a failure in each case.
    if (!m_keyring->problem().isEmpty())
        QFAIL(qPrintable(QStringLiteral("no keyring for this test: ") + m_keyring->problem()));
}

void TestSyncCommand::init()
{
    m_server = std::make_unique<ServerFixture>();
    m_environment = std::make_unique<TestEnvironment>();
    // cli() copies this process's environment, which is how the child learns the address of this
    // case's server.
    m_environment->setVariable("QUIZMERE_ACCOUNT_URL", m_server->baseUrl() + QLatin1Char('/'));
    m_server->registerAccount(ada, password);
    m_server->registerAccount(bob, password);
    // Set again for every case, because withoutAKeyringThePasswordIsNeededEachTime() points it at
    // a dead bus.
    m_bus = m_keyring->busAddress();
}

void TestSyncCommand::cleanup()
{
    // Each case starts with nothing kept: the server of the next case never issued it.
    KeyringSecretStore keyring(std::chrono::seconds(20));
    // Both entries are removed whether or not the case stored them; the outcome is not looked at.
    for (const QString &email : {ada, bob})
        SyncWait::wait(keyring.remove(SyncCredential::entryOf(email)));
    m_environment.reset();
    m_server.reset();
}

// Launches "sync" with the arguments on the given library, feeds it the input and returns once it
// has ended. A non-empty killAt is handed over as QUIZMERE_KILL_AT and names the point at which
// the program is to die.
Result TestSyncCommand::cli(const QString &library, const QStringList &arguments, const QByteArray &input,
                            const QString &killAt)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Overrides the copied value: addRun() and runsIn() leave this variable on the library they
    // used last, so cli("B") after addRun("A") would otherwise work on A.
    environment.insert(QStringLiteral("QUIZMERE_DATA_DIR"), m_environment->path(library));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus);
    environment.remove(QStringLiteral("DISPLAY"));
    if (!killAt.isEmpty())
        environment.insert(QStringLiteral("QUIZMERE_KILL_AT"), killAt);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUIZMERE_CLI), QStringList{QStringLiteral("sync")} + arguments);
    process.write(input);
    // The child sees the end of its input after these bytes. With an empty input it reads the end
    // at once instead of waiting for a line.
    process.closeWriteChannel();
    // The server answers from this process's threads while the event loop runs.
    QElapsedTimer timer;
    timer.start();
    // qWait() runs the event loop while it waits. QProcess::waitForFinished() would block this
    // thread, and the child would wait for an answer that the server could not give.
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QTest::qWait(20);
    // QProcess gives a meaningful exit code only after a normal exit, so a killed or crashed child
    // is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void TestSyncCommand::addRun(const QString &library, qint64 startedAt)
{
    // The library is opened in this process through a singleton. The state is reset before the
    // insert, so that it opens the directory just named, and again after it, so that nothing stays
    // open on the library when the child starts.
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path(library));
    TestEnvironment::resetProcessState();
    ExamHistory record;
    record.exam_uniquecode = QStringLiteral("SYNC-CLI");
    record.exam_title = QStringLiteral("Sync from the command line");
    record.exam_test_datetime = startedAt;
    // The run's code is made from the exam's code and the start time. Cases that add several runs
    // to one library therefore give each its own time, such as 1000, 2000 and 3000.
    record.exam_test_uniquecode = InitExam::testUniqueCode(record.exam_uniquecode, startedAt);
    // A negated flag: 0 records a finished run.
    record.not_finish = 0;
    DbHelper::instance().insertExamHistory(record);
    TestEnvironment::resetProcessState();
}

void TestSyncCommand::runsGoFromOneLibraryToTheOther()
{
    addRun("A", 1000);
    const QStringList asAda{"--email", ada, "--password-stdin"};
    // A holds its run before it has ever synced, hence --include-existing.
    Result result = cli("A", asAda + QStringList{"--include-existing"}, password.toUtf8() + "\n");
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains("Sent 1 run(s), received 0. Up to date."), qPrintable(result.out));

    // Neither address nor password is given: the owner shown is the one the first sync recorded in
    // the library.
    result = cli("A", {"--status"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("Owner: " + ada) && result.out.contains("Up to date"), qPrintable(result.out));

    // B starts empty, so the one run received can only be the one A sent.
    result = cli("B", asAda, password.toUtf8() + "\n");
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains("received 1"), qPrintable(result.out));
    // The password never reaches the output.
    QVERIFY(!result.out.contains(password) && !result.err.contains(password));
}

void TestSyncCommand::wrongArgumentsExitTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("password without address") << QStringList{"--password-stdin"};
    // The password given here is the right one, so the refusal comes from the option itself and
    // not from a failed sign-in, which would exit with 1.
    QTest::newRow("unknown option") << QStringList{"--password", password};
    QTest::newRow("stray argument") << QStringList{"now"};
}

void TestSyncCommand::wrongArgumentsExitTwo()
{
    QFETCH(QStringList, arguments);
    const Result result = cli("A", arguments, password.toUtf8() + "\n");
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("quizmere-cli sync"));
}

void TestSyncCommand::failuresExitOne()
{
    // The steps of this case build on each other. The refused sign-in must not claim the library,
    // the good one then makes Ada its owner, and Bob is turned away because of that, though his
    // password is right.
    Result result = cli("A", {"--email", ada, "--password-stdin"}, "wrong-password\n");
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("could not sign in"), qPrintable(result.err));

    QCOMPARE(cli("A", {"--email", ada, "--password-stdin"}, password.toUtf8() + "\n").exitCode, 0);
    result = cli("A", {"--email", bob, "--password-stdin"}, password.toUtf8() + "\n");
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("sync is set up for " + ada), qPrintable(result.err));

    // Turned off on this computer (the member centre's switch): nothing goes, the run waits.
    addRun("A", 2000);
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path("A"));
    // The switch is stored in A, so the state is reset around the call just as in addRun().
    TestEnvironment::resetProcessState();
    SyncLibrary::setTurnedOff(true);
    TestEnvironment::resetProcessState();
    result = cli("A", {"--email", ada, "--password-stdin"}, password.toUtf8() + "\n");
    QCOMPARE(result.exitCode, 1);
    // The waiting run is the one from 2000, added after A's only successful sync.
    QVERIFY2(result.err.contains("sync is turned off on this computer") && result.err.contains("1 run(s) wait"),
             qPrintable(result.err));
    // Reporting that sync is off is not a failure: --status still exits with 0.
    result = cli("A", {"--status"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("turned off"), qPrintable(result.out));

    // Nothing kept for Bob and no terminal to ask on: the reason, status 1.
    result = cli("B", {"--email", bob});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("no sign-in is kept for sync") && result.err.contains("--password-stdin"),
             qPrintable(result.err));
    // No account named and none owns the library.
    result = cli("C", {});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("no account to sync"), qPrintable(result.err));
}

// The first sync signs in with the password; the next ones with the kept credential.
void TestSyncCommand::laterSyncsNeedNoPassword()
{
    addRun("A", 1000);
    Result result = cli("A", {"--email", ada, "--password-stdin", "--include-existing"}, password.toUtf8() + "\n");
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Failing to keep the sign-in does not change the exit status, so it has to be looked for in
    // the error text.
    QVERIFY2(!result.err.contains("could not be kept"), qPrintable(result.err));

    // Two rounds, because a credential is replaced when it is used: the first round spends the one
    // from the sign-in, the second the one that the first round stored.
    for (int i = 0; i < 2; ++i) {
        result = cli("A", {});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY2(result.out.contains("Up to date."), qPrintable(result.out));
    }
    // The same account on another library of this computer uses the same kept sign-in.
    result = cli("B", {"--email", ada});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains("received 1"), qPrintable(result.out));
}

void TestSyncCommand::anEndedSignInSaysWhyWithoutATerminal()
{
    QCOMPARE(cli("A", {"--email", ada, "--password-stdin"}, password.toUtf8() + "\n").exitCode, 0);
    // A separate sign-in made by the test, only to get a session that may change the password. The
    // program's kept credential is not touched by it.
    const QByteArray cookie = m_server->post(QStringLiteral("/login"), ServerFixture::loginBody(ada, password)).setCookie;
    const QByteArray change = QByteArray("{\"email\":\"") + ada.toUtf8() + "\",\"token\":\""
                              + ServerFixture::encodedToken(QStringLiteral("newpass99")).toUtf8() + "\"}";
    QCOMPARE(m_server->post(QStringLiteral("/modifypwd"), change, cookie).status, 200);

    Result result = cli("A", {});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("has ended") && result.err.contains("password changed"), qPrintable(result.err));
    result = cli("A", {"--email", ada, "--password-stdin"}, "newpass99\n");
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(cli("A", {}).exitCode, 0);
}

void TestSyncCommand::withoutAKeyringThePasswordIsNeededEachTime()
{
    // Has to come before cli(), which copies the address into the child's environment.
    m_bus = PrivateKeyring::unreachableBus();
    Result result = cli("A", {"--email", ada, "--password-stdin"}, password.toUtf8() + "\n");
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.err.contains("could not be kept"), qPrintable(result.err));

    // The library knows its owner by now, so what is missing is the password alone, and the error
    // names the keyring as the reason.
    result = cli("A", {});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("no keyring answered"), qPrintable(result.err));
    QVERIFY(!result.err.contains(password));
}

// A terminal of its own through script(1): the reason, then the password without echo.
void TestSyncCommand::onATerminalThePasswordIsAskedWithTheReason()
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("script(1) is not installed");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set up by hand because cli() closes the input right after the start, which leaves no way to
    // answer a prompt.
    environment.insert(QStringLiteral("QUIZMERE_DATA_DIR"), m_environment->path("A"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus);
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    // With -e script(1) passes on the exit status of the command it runs, which the check of
    // exitCode() below needs. /dev/null takes the recording.
    process.start(script, {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-c"),
                           QStringLiteral(QUIZMERE_CLI) + QStringLiteral(" sync --email ") + ada, QStringLiteral("/dev/null")});
    QVERIFY(process.waitForStarted());
    // The password once the prompt is there (a terminal drops what is typed before).
    QElapsedTimer timer;
    timer.start();
    QByteArray seen;
    while (!seen.contains("Password for") && timer.elapsed() < 30000) {
        QTest::qWait(20);
        seen += process.readAll();
    }
    // Checked before the password is typed, so the reason must be on the screen by the time of the
    // prompt.
    QVERIFY2(seen.contains("no sign-in is kept for sync"), seen.constData());
    process.write(password.toUtf8() + "\n");
    // The timer is not restarted: the 60 seconds include the wait for the prompt.
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QTest::qWait(20);
    seen += process.readAll();
    QVERIFY2(process.exitCode() == 0, seen.constData());
    QVERIFY2(seen.contains("Up to date."), seen.constData());
    // Output and echo share one terminal, so a password typed with echo on would show up in these
    // bytes.
    QVERIFY2(!seen.contains(password.toUtf8()), seen.constData());
    // Kept: the next sync needs no password.
    QCOMPARE(cli("A", {}).exitCode, 0);
}

qint64 TestSyncCommand::runsIn(const QString &library)
{
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path(library));
    TestEnvironment::resetProcessState();
    // Counted before the second reset, which ends this process's use of the library.
    const qint64 count = DbHelper::instance().queryAllExamsHistory().size();
    TestEnvironment::resetProcessState();
    return count;
}

void TestSyncCommand::aPullKilledMidwayLeavesTheLibraryWhole_data()
{
    QTest::addColumn<QString>("killAt");
    QTest::addColumn<qint64>("runsLeft");
    // A page is stored whole or not at all: of three runs, 0 are there if the program dies before
    // storing and 3 if it dies after. A count of 1 or 2 would mean a torn page.
    QTest::newRow("before the page is stored") << "sync: page taken in" << qint64(0);
    QTest::newRow("after the page is stored") << "sync: page stored" << qint64(3);
}

void TestSyncCommand::aPullKilledMidwayLeavesTheLibraryWhole()
{
    QFETCH(QString, killAt);
    QFETCH(qint64, runsLeft);
    for (qint64 i = 0; i < 3; ++i)
        addRun("A", 1000 * (i + 1));
    const QStringList asAda{"--email", ada, "--password-stdin"};
    QCOMPARE(cli("A", asAda + QStringList{"--include-existing"}, password.toUtf8() + "\n").exitCode, 0);

    const Result killed = cli("B", asAda, password.toUtf8() + "\n", killAt);
    // Proves that the kill took place: a program that ran past the named point would have ended
    // with a status of its own.
    QCOMPARE(killed.exitCode, -1);
    QCOMPARE(runsIn("B"), runsLeft);
    const Result again = cli("B", asAda, password.toUtf8() + "\n");
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(runsIn("B"), qint64(3));
    // The second sync fetches just what is missing. Killed before storing, B has 0 runs and
    // receives 3 - 0 = 3; killed after, it has 3 and receives 3 - 3 = 0, so no run arrives twice.
    QVERIFY2(again.out.contains(QStringLiteral("received %1").arg(3 - runsLeft)), qPrintable(again.out));
}

QTEST_GUILESS_MAIN(TestSyncCommand)
#include "tst_synccommand.moc"
