// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostgresInstance.h"
#include "ServerFixture.h"
#include "ServerProcess.h"

#include "core/app/AppSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

namespace {

// Runs the server against a real PostgreSQL database, to check what must hold when processes share
// it and when it stops. Two tests start a pair of server processes on one fresh database and send
// requests to both, so that accounts, sessions, failure counts and pushed runs written through one
// must be seen by the other. The third runs a server inside the test process and stops and
// restarts PostgreSQL under it. All use one PostgresInstance, fetched first in initTestCase, and
// each creates a database of its own, so the same email can be registered anew every time.
const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");

// The arguments that keep a server's accounts in the given PostgreSQL database.
QStringList databaseArguments(const DatabaseSettings &database)
{
    // The password is not among these arguments; a server process has to get it by another way,
    // such as the environment variable that the command line test sets.
    return {"--db-driver", database.driver, "--db-name", database.name, "--db-host", database.host,
            "--db-port", QString::number(database.port), "--db-user", database.user};
}

QString baseUrl(quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

// Several server processes on one PostgreSQL database, and a database that goes away.
class TestSharedPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoProcessesShareOneDatabase();
    void pushesThroughTwoProcessesAreStoredOnce();
    void databaseAwayAnswers503UntilItIsBack();

private:
    // Null until initTestCase has run. The tests use it without a check, because a null result
    // there skips them all.
    PostgresInstance *m_postgres = nullptr;
};

void TestSharedPostgres::initTestCase()
{
    m_postgres = PostgresInstance::shared();
    // QSKIP inside initTestCase skips every test of the class, not just this function.
    if (!m_postgres)
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL for this test: ") + PostgresInstance::unavailableReason()));
}

void TestSharedPostgres::twoProcessesShareOneDatabase()
{
    TestEnvironment environment;
    QVERIFY(m_postgres->createDatabase(QStringLiteral("two_processes")));
    const DatabaseSettings database = m_postgres->settings(QStringLiteral("two_processes"));
    // Started at the same moment on an empty database: both make (or find) the tables.
    ServerProcess first(environment.path(QStringLiteral("first")), databaseArguments(database));
    ServerProcess second(environment.path(QStringLiteral("second")), databaseArguments(database));
    // Waiting starts only after both processes have been created; waiting for the first before
    // creating the second would end their overlap on the empty database. A port of 0 counts as a
    // failed start, and the process output is then shown.
    const quint16 firstPort = first.waitUntilListening();
    const quint16 secondPort = second.waitUntilListening();
    QVERIFY2(firstPort != 0, first.output().constData());
    QVERIFY2(secondPort != 0, second.output().constData());

    // An account made through one logs in through the other.
    const auto registered = ServerFixture::postTo(baseUrl(firstPort), QStringLiteral("//register"),
                                                  ServerFixture::registerBody(email, QStringLiteral("Ada"), password));
    QCOMPARE(registered.status, 200);
    QCOMPARE(ServerFixture::postTo(baseUrl(secondPort), QStringLiteral("//login"), ServerFixture::loginBody(email, password))
                 .status,
             200);
    // A session of one is honoured by the other.
    const QByteArray change = "{\"email\":\"" + email.toUtf8() + "\",\"token\":\""
        + ServerFixture::encodedToken(QStringLiteral("newpass99")).toUtf8() + "\"}";
    // The cookie was issued by the first process, but the request goes to the second. From here on
    // the account's password is newpass99, no longer the one it registered with.
    QCOMPARE(ServerFixture::postTo(baseUrl(secondPort), QStringLiteral("//modifypwd"), change, registered.setCookie).status,
             200);
    // Failures are counted across both: three here and two there make five.
    const QByteArray wrong = ServerFixture::loginBody(email, QStringLiteral("wrong1234"));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(ServerFixture::postTo(baseUrl(i < 3 ? firstPort : secondPort), QStringLiteral("//login"), wrong).status,
                 401);
    // This is the valid password after the change above, so the 429 answers come from the failure
    // count and not from a wrong password. Both processes must refuse, including the second, which
    // saw only two of the five failures.
    const QByteArray right = ServerFixture::loginBody(email, QStringLiteral("newpass99"));
    QCOMPARE(ServerFixture::postTo(baseUrl(firstPort), QStringLiteral("//login"), right).status, 429);
    QCOMPARE(ServerFixture::postTo(baseUrl(secondPort), QStringLiteral("//login"), right).status, 429);
}

void TestSharedPostgres::pushesThroughTwoProcessesAreStoredOnce()
{
    TestEnvironment environment;
    QVERIFY(m_postgres->createDatabase(QStringLiteral("two_processes_sync")));
    const DatabaseSettings database = m_postgres->settings(QStringLiteral("two_processes_sync"));
    ServerProcess first(environment.path(QStringLiteral("first")), databaseArguments(database));
    ServerProcess second(environment.path(QStringLiteral("second")), databaseArguments(database));
    const quint16 ports[] = {first.waitUntilListening(), second.waitUntilListening()};
    QVERIFY2(ports[0] != 0, first.output().constData());
    QVERIFY2(ports[1] != 0, second.output().constData());
    const auto registered = ServerFixture::postTo(baseUrl(ports[0]), QStringLiteral("//register"),
                                                  ServerFixture::registerBody(email, QStringLiteral("Ada"), password));
    QCOMPARE(registered.status, 200);
    // Set-Cookie carries attributes after the first semicolon, while a Cookie request header holds
    // just the name and value.
    const QByteArray cookie = registered.setCookie.left(registered.setCookie.indexOf(';'));

    // All at once, half through each process; every run is sent twice, once through each.
    const int runs = 20;
    QNetworkAccessManager manager;
    QList<QNetworkReply *> replies;
    // The request's parity picks the process and i / 2 the run: requests 6 and 7 both push run-3,
    // one through each process.
    for (int i = 0; i < 2 * runs; ++i) {
        QNetworkRequest request(QUrl(baseUrl(ports[i % 2]) + QStringLiteral("/sync/push")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        request.setRawHeader("Cookie", cookie);
        const QByteArray body = "{\"runs\":[{\"code\":\"run-" + QByteArray::number(i / 2)
            + "\",\"version\":\"v1\",\"data\":\"{}\"}]}";
        replies << manager.post(request, body);
    }
    for (QNetworkReply *reply : std::as_const(replies)) {
        // A reply may finish while the loop waits for an earlier one. Its finished signal is then
        // already past, and waiting for it again would never end.
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The second copy of a run must succeed as well: a duplicate is not an error for the
        // client that sends it.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }

    // The limit of 1000 is far above the 20 runs expected, so one page is enough to reveal any
    // duplicates.
    const auto pulled = ServerFixture::postTo(baseUrl(ports[1]), QStringLiteral("/sync/pull"), "{\"after\":0,\"limit\":1000}",
                                              cookie);
    QCOMPARE(pulled.status, 200);
    const auto page = nlohmann::json::parse(pulled.body.toStdString());
    // 40 pushes must leave 20 changes, one for each code.
    QCOMPARE(page["changes"].size(), size_t(runs));
    QSet<qint64> numbers;
    for (const auto &change : page["changes"])
        numbers << change["seq"].get<qint64>();
    // The set drops repeated numbers, so a size of 20 means that no two changes share one.
    QCOMPARE(numbers.size(), runs);
    // With 20 different numbers, a highest of 20 means 1 to 20 without a gap, provided they start
    // at 1; a number used up by a duplicate push would raise it. The size check before this line
    // also ensures that the set is not empty when the iterator is dereferenced.
    QCOMPARE(*std::max_element(numbers.cbegin(), numbers.cend()), qint64(runs));
}

void TestSharedPostgres::databaseAwayAnswers503UntilItIsBack()
{
    TestEnvironment environment;
    QVERIFY(m_postgres->createDatabase(QStringLiteral("goes_away")));
    ServerSettings settings;
    // Port 0 lets the system choose a free port, so the real one can be read from server.port()
    // only after start().
    settings.port = 0;
    settings.dataDirectory = environment.path(QStringLiteral("server"));
    // The server gets the key of the current app settings, so both sides work with the same one.
    settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
    settings.database = m_postgres->settings(QStringLiteral("goes_away"));
    QuizmereServer server(settings, RequestLog([](const QString &) {}));
    server.start();
    const QString base = baseUrl(server.port());
    QCOMPARE(ServerFixture::postTo(base, QStringLiteral("//register"),
                                   ServerFixture::registerBody(email, QStringLiteral("Ada"), password))
                 .status,
             200);

    // The instance is shared by the whole class. This is the last slot declared, and Qt Test runs
    // slots in that order, so no other test here meets the stopped database.
    QVERIFY(m_postgres->stop());
    const QByteArray login = ServerFixture::loginBody(email, password);
    // The password is right, so 503 tells the client that the login could not be checked, whereas
    // 401 would wrongly blame the password.
    QCOMPARE(ServerFixture::postTo(base, QStringLiteral("//login"), login).status, 503);
    QCOMPARE(ServerFixture::postTo(base, QStringLiteral("//hasuser"), "{\"email\":\"ada@example.com\"}").status, 503);
    // The process is still there and answers what needs no database.
    QNetworkAccessManager manager;
    QCOMPARE(ServerFixture::waitFor(manager.get(QNetworkRequest(QUrl(base + QStringLiteral("/"))))).status, 200);

    QVERIFY(m_postgres->start());
    // The same server object is still running, so it must find its way back to the database
    // without a restart, and the account registered before the stop must still be there.
    QCOMPARE(ServerFixture::postTo(base, QStringLiteral("//login"), login).status, 200);
    QCOMPARE(ServerFixture::postTo(base, QStringLiteral("//hasuser"), "{\"email\":\"ada@example.com\"}").body,
             QByteArray("true"));
}

QTEST_GUILESS_MAIN(TestSharedPostgres)
#include "tst_sharedpostgres.moc"
