// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerCommandLine.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QtTest>

// Checks how a command line and environment variables become a ServerSettings, or a message when
// they are refused. ServerCommandLine::parse returns a variant, so each test first checks which
// alternative it holds and only then calls std::get; a failed QVERIFY returns from the test before
// std::get could throw. Each test sets up its own TestEnvironment before it parses. The refusals
// run once per data row, with a row's token key going through the environment and its arguments
// through the list.
class TestServerCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreLoopbackAndOwnDirectory();
    void optionsAndEnvironment();
    void trustedProxies();
    void refusals_data();
    void refusals();
};

void TestServerCommandLine::defaultsAreLoopbackAndOwnDirectory()
{
    TestEnvironment environment;
    // Only the program name is passed, so every value checked below is a default.
    const auto parsed = ServerCommandLine::parse({QStringLiteral("quizmere-server")});
    QVERIFY(std::holds_alternative<ServerSettings>(parsed));
    const auto &settings = std::get<ServerSettings>(parsed);
    QCOMPARE(settings.listenAddress, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(settings.port, quint16(8420));
    QVERIFY(!settings.demo);
    QCOMPARE(settings.dataDirectory, ServerSettings::defaultDataDirectory());
    // By default the images directory and the SQLite file both lie inside the data directory, so
    // changing that default moves them too.
    QCOMPARE(settings.imagesDirectory, QDir(settings.dataDirectory).filePath("images"));
    QCOMPARE(settings.database.driver, QStringLiteral("QSQLITE"));
    QCOMPARE(settings.database.name, QDir(settings.dataDirectory).filePath("accounts.sqlite"));
    // Without a configured key there must still be one of 32 bytes; only its length is checked,
    // not its content.
    QCOMPARE(settings.tokenKey.size(), 32);
}

void TestServerCommandLine::optionsAndEnvironment()
{
    TestEnvironment environment;
    // Driver, host, password and token key come from variables here, while database name, port and
    // user come from options: both sources must end up in the same settings.
    environment.setVariable("QUIZMERE_SERVER_DB_DRIVER", QStringLiteral("QPSQL"));
    environment.setVariable("QUIZMERE_SERVER_DB_HOST", QStringLiteral("db.internal"));
    environment.setVariable("QUIZMERE_SERVER_DB_PASSWORD", QStringLiteral("pw"));
    environment.setVariable("QUIZMERE_TOKEN_KEY", QStringLiteral("0123456789abcdef"));
    const auto parsed = ServerCommandLine::parse({"quizmere-server", "--listen", "0.0.0.0", "--port", "0", "--data",
                                                  "/srv/q", "--images", "/srv/img", "--demo", "--db-name", "accounts",
                                                  "--db-port", "5433", "--db-user", "quizmere", "--file-threads", "3",
                                                  "--sessions-per-account", "5", "--sign-ins-per-minute", "7",
                                                  "--failures-per-address", "9", "--failures-per-network-and-account", "11",
                                                  "--lookups-per-client", "13"});
    QVERIFY(std::holds_alternative<ServerSettings>(parsed));
    const auto &settings = std::get<ServerSettings>(parsed);
    QCOMPARE(settings.listenAddress, QHostAddress(QHostAddress::AnyIPv4));
    // Port 0 is valid for listening, although the refusals below reject it as a database port.
    QCOMPARE(settings.port, quint16(0));
    QCOMPARE(settings.dataDirectory, QStringLiteral("/srv/q"));
    QCOMPARE(settings.imagesDirectory, QStringLiteral("/srv/img"));
    QVERIFY(settings.demo);
    QCOMPARE(settings.database.driver, QStringLiteral("QPSQL"));
    QCOMPARE(settings.database.name, QStringLiteral("accounts"));
    QCOMPARE(settings.database.host, QStringLiteral("db.internal"));
    QCOMPARE(settings.database.port, 5433);
    QCOMPARE(settings.database.user, QStringLiteral("quizmere"));
    QCOMPARE(settings.database.password, QStringLiteral("pw"));
    // These 16 bytes are accepted and used unchanged; the refusals below show that 8 are too few.
    QCOMPARE(settings.tokenKey, QByteArray("0123456789abcdef"));
    QCOMPARE(settings.fileThreads, 3);
    QCOMPARE(settings.sessionsPerAccount, 5);
    // Option and field names differ: --sign-ins-per-minute fills signInsPerAccount and
    // --failures-per-address fills failuresPerClient. The values 7, 9, 11 and 13 are all
    // different, so two swapped options would show.
    QCOMPARE(settings.attemptRules.signInsPerAccount, 7);
    QCOMPARE(settings.attemptRules.failuresPerClient, 9);
    QCOMPARE(settings.attemptRules.failuresPerNetworkAndAccount, 11);
    QCOMPARE(settings.attemptRules.lookupsPerClient, 13);
    // No option above sets this limit, so it must equal that of a default-constructed Rules.
    QCOMPARE(settings.attemptRules.failuresPerNetwork, AttemptLimiter::Rules().failuresPerNetwork);
}

void TestServerCommandLine::trustedProxies()
{
    TestEnvironment environment;
    const auto parsed = ServerCommandLine::parse({"quizmere-server", "--trusted-proxy", "127.0.0.1", "--trusted-proxy",
                                                  "10.1.0.0/16", "--trusted-proxy", "fd00::/8", "--trusted-proxy", "::1"});
    QVERIFY(std::holds_alternative<ServerSettings>(parsed));
    const auto &proxies = std::get<ServerSettings>(parsed).trustedProxies;
    // An address without a prefix stands for one host and gets the full length, 32 for IPv4 and
    // 128 for IPv6. The list comparison also fixes the order, which is that of the command line.
    const QList<QPair<QHostAddress, int>> expected{{QHostAddress("127.0.0.1"), 32},
                                                   {QHostAddress("10.1.0.0"), 16},
                                                   {QHostAddress("fd00::"), 8},
                                                   {QHostAddress("::1"), 128}};
    QCOMPARE(proxies, expected);
}

void TestServerCommandLine::refusals_data()
{
    // Column names and types must match the QFETCH calls in refusals(). An empty tokenKey means
    // that the variable is left unset.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("tokenKey");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("unknown option") << QStringList{"--verbose"} << QString() << "--verbose";
    QTest::newRow("missing value") << QStringList{"--port"} << QString() << "needs a value";
    QTest::newRow("no sessions") << QStringList{"--sessions-per-account", "0"} << QString() << "from 1 to 10000";
    QTest::newRow("threads not a number") << QStringList{"--file-threads", "two"} << QString() << "from 1 to 64";
    // 70000 is above 65535 and would become 4464 if cut to 16 bits, so the range has to be checked
    // before narrowing.
    QTest::newRow("port too large") << QStringList{"--port", "70000"} << QString() << "not a port number";
    QTest::newRow("port not a number") << QStringList{"--port", "http"} << QString() << "not a port number";
    QTest::newRow("bad address") << QStringList{"--listen", "localhost:80"} << QString() << "not an IP address";
    QTest::newRow("bad database port") << QStringList{"--db-port", "0"} << QString() << "database port";
    QTest::newRow("proxy not an address") << QStringList{"--trusted-proxy", "proxy.local"} << QString()
                                          << "--trusted-proxy";
    // 33 is one more than the 32 bits of an IPv4 address.
    QTest::newRow("proxy prefix too long") << QStringList{"--trusted-proxy", "10.0.0.0/33"} << QString()
                                           << "--trusted-proxy";
    // There are no arguments in this row, so the key of eight characters is the only possible
    // reason for the refusal.
    QTest::newRow("short token key") << QStringList{} << "tooshort" << "token key";
}

void TestServerCommandLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, tokenKey);
    QFETCH(QString, messagePart);
    TestEnvironment environment;
    if (!tokenKey.isEmpty())
        environment.setVariable("QUIZMERE_TOKEN_KEY", tokenKey);
    const auto parsed = ServerCommandLine::parse(QStringList{"quizmere-server"} + arguments);
    QVERIFY(std::holds_alternative<QString>(parsed));
    const QString message = std::get<QString>(parsed);
    // Only a part of the message is compared, so its wording may change around that part; a
    // failure prints the whole text.
    QVERIFY2(message.contains(messagePart), qPrintable(message));
    if (!tokenKey.isEmpty())
        QVERIFY(!message.contains(tokenKey)); // the key itself is never shown
}

QTEST_GUILESS_MAIN(TestServerCommandLine)
#include "tst_servercommandline.moc"
