// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostgresInstance.h"
#include "ServerFixture.h"

#include "core/app/User.h"
#include "core/common/Common.h"
#include "server/DemoData.h"

#include <QDir>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// Tests the account endpoints over real HTTP connections: registering, address lookup, login and
// password change, with the limits, refusals and log lines around them. Each test starts its own
// ServerFixture, once per data row, so accounts, failure counts and logs do not carry over.
// Registration sends the plain token form, while login and password change send the encoded one. A
// session comes back as a Set-Cookie value, which the tests pass on by hand. The order of requests
// within a test matters, since failed logins and registrations add up against limits.
const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");

// Builds a JSON object of string fields in the order given. Going through the JSON library escapes
// quotes and the like, so odd input arrives as a value and cannot break the body. Bodies that must
// be malformed, or hold a number, are written out as bytes instead.
QByteArray jsonBody(std::initializer_list<std::pair<const char *, QString>> fields)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto &[key, value] : fields)
        body[key] = value.toStdString();
    return QByteArray::fromStdString(body.dump());
}

} // namespace

class TestAccountEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rootAnswersForStartScripts();
    void registerAnswersWithUserAndSession();
    void registerRefusesBadInput_data();
    void registerRefusesBadInput();
    void registerRefusesTakenAddress();
    void hasUserTellsTakenAddresses_data();
    void hasUserTellsTakenAddresses();
    void loginAcceptsRightPassword();
    void loginRefusesWrongCredentials_data();
    void loginRefusesWrongCredentials();
    void loginIsRateLimitedPerAddress();
    void concurrentFailedLoginsStopAtTheLimit();
    void failedLoginsNeverLockOutOtherClients();
    void failedLoginsArePerClientToo();
    void registrationsAreLimitedPerClient();
    void clientsBehindATrustedProxy_data();
    void clientsBehindATrustedProxy();
    void unreadableForwardingEntriesAreRefused_data();
    void unreadableForwardingEntriesAreRefused();
    void neighboursOnOneNetworkAreNotLockedOut();
    void guessesSpreadOverANetworkAreSlowed();
    void sessionsPerAccountAreBounded();
    void signInsPerAccountAreLimited();
    void hasUserIsLimitedPerClient();
    void textsAreCheckedInTheirStoredForm_data();
    void textsAreCheckedInTheirStoredForm();
    void modifyPwdNeedsSessionOfSameAccount_data();
    void modifyPwdNeedsSessionOfSameAccount();
    void modifyPwdChangesPasswordAndEndsOtherSessions();
    void sessionCookieIsHttpOnlyForSevenDays();
    void malformedBodiesAreRefused_data();
    void malformedBodiesAreRefused();
    void oversizedBodiesAreRefused_data();
    void oversizedBodiesAreRefused();
    void unknownPathsAndMethods_data();
    void unknownPathsAndMethods();
    void demoAccountLogsIn();
    void logHoldsNoSecret();
    void startFailsWithAReason();
};

void TestAccountEndpoints::initTestCase()
{
    // The same cases on PostgreSQL, as the test's second ctest entry runs them.
    if (qEnvironmentVariableIsSet("QUIZMERE_TEST_POSTGRES") && !ServerFixture::usePostgres())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL for this test: ") + PostgresInstance::unavailableReason()));
}

// The exact body matters as well as the status: it tells a caller that this server, and not some
// other program, holds the port.
void TestAccountEndpoints::rootAnswersForStartScripts()
{
    ServerFixture fixture;
    const auto answer = fixture.get(QStringLiteral("/"));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray("quizmere-server"));
}

void TestAccountEndpoints::registerAnswersWithUserAndSession()
{
    ServerFixture fixture;
    // Registering also logs in: the one answer carries both the profile and a session cookie, so
    // no separate login has to follow.
    const auto answer = fixture.post(QStringLiteral("//register"),
                                     ServerFixture::registerBody(email, QStringLiteral("Ada"), password));
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.setCookie.startsWith("qm_session="));

    const auto object = nlohmann::ordered_json::parse(answer.body.toStdString());
    QVERIFY(object.is_object());
    // The program reads the answer as its profile.
    const User user = User::fromJson(object);
    QCOMPARE(user.email, email);
    QCOMPARE(user.name, QStringLiteral("Ada"));
    QCOMPARE(user.login, email);
    QCOMPARE(user.total_exmas, 0);
    QVERIFY(user.createtime.has_value());
    // The token is what proves the password, so the profile sent back must not repeat it.
    QVERIFY(!object.contains("token"));
}

// Each row spoils one thing and keeps the rest valid. An empty token column means that the test
// builds the token from secret; the last two rows give the token itself and leave secret unused.
void TestAccountEndpoints::registerRefusesBadInput_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("token");

    QTest::newRow("address without dot in domain") << "ada@example" << "abcd1234" << QString();
    QTest::newRow("address with space") << "ada lovelace@example.com" << "abcd1234" << QString();
    QTest::newRow("empty address") << "" << "abcd1234" << QString();
    QTest::newRow("password letters only") << "ada@example.com" << "abcdefgh" << QString();
    QTest::newRow("password too short") << "ada@example.com" << "abc123" << QString();
    QTest::newRow("password too long") << "ada@example.com" << "abcdefgh123456789" << QString();
    QTest::newRow("password with hyphen") << "ada@example.com" << "abcd-1234" << QString();
    QTest::newRow("token not Base64") << "ada@example.com" << "" << "not base64!";
    // The encoded token where the plain one belongs: it decodes, but to no valid password.
    QTest::newRow("encoded token") << "ada@example.com" << "" << ServerFixture::encodedToken("abcd1234");
}

void TestAccountEndpoints::registerRefusesBadInput()
{
    QFETCH(QString, address);
    QFETCH(QString, secret);
    QFETCH(QString, token);
    ServerFixture fixture;
    // The plain form is the one registration expects, so a 400 for these rows comes from the
    // address or the password and not from the form of the token.
    const QString sent = token.isEmpty() ? ServerFixture::plainToken(secret) : token;
    const auto answer = fixture.post(QStringLiteral("//register"),
                                     jsonBody({{"email", address}, {"name", QStringLiteral("Ada")}, {"token", sent}}));
    QCOMPARE(answer.status, 400);
    QVERIFY(answer.setCookie.isEmpty());
    // A refusal must leave nothing behind. For the rows with a valid address this would show an
    // account that was stored before its password was checked.
    QCOMPARE(fixture.post(QStringLiteral("//hasuser"), jsonBody({{"email", address}})).body, QByteArray("false"));
}

// The second password, other123, passes the password rules, so only the taken address can cause
// the 409. The two logins afterwards show that the refused attempt did not overwrite the stored
// password.
void TestAccountEndpoints::registerRefusesTakenAddress()
{
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    // Another letter case is the same address; the first password stays.
    const auto again = fixture.post(QStringLiteral("//register"),
                                    ServerFixture::registerBody(email.toUpper(), QStringLiteral("Eve"), "other123"));
    QCOMPARE(again.status, 409);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "other123")).status, 401);
}

void TestAccountEndpoints::hasUserTellsTakenAddresses_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("registered") << email << QByteArray("true");
    QTest::newRow("other letter case") << email.toUpper() << QByteArray("true");
    QTest::newRow("unknown") << QStringLiteral("bob@example.com") << QByteArray("false");
    // An account exists when this is asked, so if the text were pasted into an SQL condition, the
    // OR would make the answer true. Text that is no address gets a plain false with status 200,
    // not a 400.
    QTest::newRow("not an address") << QStringLiteral("' OR 1=1 --") << QByteArray("false");
}

void TestAccountEndpoints::hasUserTellsTakenAddresses()
{
    QFETCH(QString, asked);
    QFETCH(QByteArray, expected);
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    const auto answer = fixture.post(QStringLiteral("//hasuser"), jsonBody({{"email", asked}}));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, expected);
}

void TestAccountEndpoints::loginAcceptsRightPassword()
{
    ServerFixture fixture;
    // The cookie from registering is kept so that the login's cookie can be compared with it: both
    // sessions belong to the same account but must have different ids.
    const QByteArray registered = fixture.registerAccount(email, password);
    const auto answer = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password));
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.setCookie.startsWith("qm_session="));
    QVERIFY(answer.setCookie != registered); // a new session each time
    const User user = User::fromJson(nlohmann::ordered_json::parse(answer.body.toStdString()));
    QCOMPARE(user.login, email);
    // The single-slash path reaches the same endpoint.
    QCOMPARE(fixture.post(QStringLiteral("/login"), ServerFixture::loginBody(email, password)).status, 200);
}

// All rows end in the same 401, so a wrong password, an unknown address and an unreadable token
// cannot be told apart by status. The plain token row holds the right password in the form used
// for registering, which login does not take.
void TestAccountEndpoints::loginRefusesWrongCredentials_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("token");
    QTest::newRow("wrong password") << email << ServerFixture::encodedToken("wrong1234");
    QTest::newRow("unknown address") << "bob@example.com" << ServerFixture::encodedToken(password);
    QTest::newRow("plain token") << email << ServerFixture::plainToken(password);
    QTest::newRow("garbage token") << email << QStringLiteral("%%%");
    QTest::newRow("empty token") << email << QString();
}

void TestAccountEndpoints::loginRefusesWrongCredentials()
{
    QFETCH(QString, address);
    QFETCH(QString, token);
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    const auto answer = fixture.post(QStringLiteral("//login"), jsonBody({{"email", address}, {"token", token}}));
    QCOMPARE(answer.status, 401);
    QVERIFY(answer.setCookie.isEmpty());
}

// The default limit is five failures for an address. Attempts one to five are judged and answered
// with 401; the sixth gets 429 although its password is right. Both accounts are registered
// beforehand, so the last login shows that the count belongs to the address and not to the whole
// server.
void TestAccountEndpoints::loginIsRateLimitedPerAddress()
{
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    fixture.registerAccount(QStringLiteral("bob@example.com"), password);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "wrong1234")).status, 401);
    // Even the right password is turned away now, under any letter case of the address...
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 429);
    // Counting by the text as typed would give each spelling five guesses of its own, so the count
    // has to use the same letter case rule as the accounts.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email.toUpper(), password)).status, 429);
    // ...while another address is unaffected.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody("bob@example.com", password)).status, 200);
}

// Guesses arriving together are each counted before they are tried: however many workers take
// them at once, no more than the limit are answered as wrong passwords.
void TestAccountEndpoints::concurrentFailedLoginsStopAtTheLimit()
{
    ServerSettings settings;
    // With several workers, requests really overlap. If a failure were counted only after the
    // password check, up to eight guesses could pass the limit check together before the first of
    // them was recorded.
    settings.workerThreads = 8;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    // Forty copies of one request, each sent on its own connection.
    const QList<QByteArray> guesses(40, ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "wrong1234")));
    const QList<int> statuses = fixture.rawAtOnce(guesses);
    // The counts are exact: 5 + 35 = 40, so each guess got one of the two answers and none was
    // dropped or met another error. The order is left open, because any five of the requests may
    // come first.
    QCOMPARE(statuses.count(401), 5);
    QCOMPARE(statuses.count(429), 35);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 429);
}

// Someone guessing from one address cannot lock the owner out: the owner's own address still
// gets in.
void TestAccountEndpoints::failedLoginsNeverLockOutOtherClients()
{
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    // Another loopback address makes the guesser a different client on the same machine, while
    // post() below connects from the usual local address.
    const QHostAddress guesser(QStringLiteral("127.0.0.2"));
    const QByteArray wrong = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "wrong1234"));
    const QByteArray right = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, password));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(fixture.rawFrom(guesser, wrong).status, 401);
    // The sixth attempt from this client, now with the right password. The block has to hold here,
    // or the 200 for the owner below would only show that no limit was in force.
    QCOMPARE(fixture.rawFrom(guesser, right).status, 429);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
    // The owner's success does not lift the guesser's block.
    QCOMPARE(fixture.rawFrom(guesser, right).status, 429);
}

// Spreading guesses over many addresses from one client is stopped too.
void TestAccountEndpoints::failedLoginsArePerClientToo()
{
    AttemptLimiter::Rules rules;
    // The other rules keep their default values.
    rules.failuresPerClient = 8;
    ServerSettings settings;
    settings.attemptRules = rules;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    const QHostAddress guesser(QStringLiteral("127.0.0.3"));
    for (int i = 0; i < 8; ++i) {
        // None of these accounts exists. Failures for unknown addresses must count as well, or
        // trying out addresses would cost the client nothing.
        const QString guessed = QStringLiteral("user%1@example.com").arg(i);
        QCOMPARE(fixture.rawFrom(guesser, ServerFixture::postRequest("//login", ServerFixture::loginBody(guessed, password)))
                     .status,
                 401);
    }
    QCOMPARE(fixture.rawFrom(guesser, ServerFixture::postRequest("//login", ServerFixture::loginBody(email, password)))
                 .status,
             429);
    // The same account and password from another client: the block lies on the guesser and not on
    // the account.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
}

void TestAccountEndpoints::registrationsAreLimitedPerClient()
{
    AttemptLimiter::Rules rules;
    rules.registrationsPerClient = 3;
    ServerSettings settings;
    settings.attemptRules = rules;
    ServerFixture fixture(settings);
    const QHostAddress client(QStringLiteral("127.0.0.4"));
    // Each n gives an unused address, so a refusal cannot be the 409 for a taken one. The
    // connection comes from the given local address.
    auto registerFrom = [&](const QHostAddress &from, int n) {
        const QString address = QStringLiteral("new%1@example.com").arg(n);
        return fixture.rawFrom(from, ServerFixture::postRequest("//register", ServerFixture::registerBody(address, "N", password)))
            .status;
    };
    // With the limit at 3, n = 0, 1 and 2 are accepted and n = 3 is refused. Successful
    // registrations are what is counted here, unlike the login limit, which counts failures.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(registerFrom(client, n), 200);
    QCOMPARE(registerFrom(client, 3), 429);
    // The refused registration must not have created its account before the limit was applied.
    QCOMPARE(fixture.post(QStringLiteral("//hasuser"), jsonBody({{"email", QStringLiteral("new3@example.com")}})).body,
             QByteArray("false"));
    // Another client is not held back.
    QCOMPARE(registerFrom(QHostAddress::LocalHost, 4), 200);
}

// Five wrong logins from `guesser`, then the right password from `owner`: refused (429) when
// both count as one client. Only a trusted proxy's X-Forwarded-For names the client, in any of
// the forms proxies write, and a client counts by its exact address.
void TestAccountEndpoints::clientsBehindATrustedProxy_data()
{
    QTest::addColumn<QString>("peer");         // the connection's own address
    QTest::addColumn<QByteArray>("guesser");   // X-Forwarded-For of the guesses ("" for none)
    QTest::addColumn<QByteArray>("owner");     // X-Forwarded-For of the owner's login
    QTest::addColumn<int>("ownerStatus");
    QTest::newRow("proxy names two clients") << "127.0.0.1" << QByteArray("198.51.100.7") << QByteArray("198.51.100.8") << 200;
    QTest::newRow("proxy names one client") << "127.0.0.1" << QByteArray("198.51.100.7") << QByteArray("198.51.100.7") << 429;
    QTest::newRow("last entry counts") << "127.0.0.1" << QByteArray("203.0.113.1, 198.51.100.7")
                                       << QByteArray("203.0.113.2, 198.51.100.7") << 429;
    QTest::newRow("forged first entry is no new client") << "127.0.0.1" << QByteArray("10.0.0.1, 198.51.100.7")
                                                         << QByteArray("10.0.0.2, 198.51.100.7") << 429;
    QTest::newRow("neighbour on the same IPv6 /64") << "127.0.0.1" << QByteArray("2001:db8:1:2::1")
                                                    << QByteArray("2001:db8:1:2:ffff::9") << 200;
    QTest::newRow("other IPv6 /64") << "127.0.0.1" << QByteArray("2001:db8:1:2::1") << QByteArray("2001:db8:1:3::1") << 200;
    QTest::newRow("IPv4 with a port") << "127.0.0.1" << QByteArray("198.51.100.7:4444") << QByteArray("198.51.100.7") << 429;
    QTest::newRow("IPv6 in brackets") << "127.0.0.1" << QByteArray("[2001:db8:9::1]") << QByteArray("2001:db8:9::1") << 429;
    QTest::newRow("IPv6 in brackets with a port") << "127.0.0.1" << QByteArray("[2001:db8:9::1]:4444")
                                                  << QByteArray("[2001:db8:9::1]:80") << 429;
    QTest::newRow("IPv4 mapped into IPv6") << "127.0.0.1" << QByteArray("[::ffff:198.51.100.7]:1")
                                           << QByteArray("198.51.100.7") << 429;
    QTest::newRow("untrusted peer's header ignored") << "127.0.0.9" << QByteArray("198.51.100.7")
                                                     << QByteArray("198.51.100.8") << 429;
    QTest::newRow("no header: the proxy itself") << "127.0.0.1" << QByteArray() << QByteArray() << 429;
}

void TestAccountEndpoints::clientsBehindATrustedProxy()
{
    QFETCH(QString, peer);
    QFETCH(QByteArray, guesser);
    QFETCH(QByteArray, owner);
    QFETCH(int, ownerStatus);
    ServerSettings settings;
    // A /29 covers eight addresses, here those ending in 0 to 7. The peer ending in 1 is therefore
    // a trusted proxy, while the one ending in 9 is local but not trusted.
    settings.trustedProxies = {{QHostAddress(QStringLiteral("127.0.0.0")), 29}};
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    const QHostAddress from(peer);
    // Gives a complete header line with its line end. For an empty client it gives nothing, so the
    // header is absent and not just empty.
    auto forwarded = [](const QByteArray &client) {
        return client.isEmpty() ? QByteArray() : "X-Forwarded-For: " + client + "\r\n";
    };
    // Both sides connect from the same peer, so only the forwarded header can separate them. Five
    // failures use up the default limit for the guesser.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(fixture.rawFrom(from, ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "wrong1234"),
                                                                  forwarded(guesser)))
                     .status,
                 401);
    }
    QCOMPARE(fixture.rawFrom(from, ServerFixture::postRequest("//login", ServerFixture::loginBody(email, password),
                                                              forwarded(owner)))
                 .status,
             ownerStatus);
}

// An entry a trusted proxy wrote that names no address is refused, logged, and never counted as
// the proxy: the proxy's own sign-in afterwards is not held back.
void TestAccountEndpoints::unreadableForwardingEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("word") << QByteArray("garbage");
    QTest::newRow("unknown") << QByteArray("unknown");
    QTest::newRow("empty last entry") << QByteArray("198.51.100.7, ");
    QTest::newRow("empty header") << QByteArray("");
    QTest::newRow("port out of range") << QByteArray("198.51.100.7:99999");
    QTest::newRow("port not a number") << QByteArray("198.51.100.7:http");
    QTest::newRow("unclosed bracket") << QByteArray("[2001:db8::1");
    QTest::newRow("IPv4 in brackets") << QByteArray("[198.51.100.7]");
    QTest::newRow("IPv6 with a bare port") << QByteArray("2001:db8::1:99999");
    QTest::newRow("obfuscated name") << QByteArray("_hidden");
}

void TestAccountEndpoints::unreadableForwardingEntriesAreRefused()
{
    QFETCH(QByteArray, entry);
    ServerSettings settings;
    settings.trustedProxies = {{QHostAddress(QStringLiteral("127.0.0.0")), 29}};
    settings.attemptRules.failuresPerClientAndAccount = 1;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    const QByteArray wrong = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "wrong1234"),
                                                        "X-Forwarded-For: " + entry + "\r\n");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fixture.raw(wrong).status, 400);
    QTRY_VERIFY(fixture.logLines().filter(QStringLiteral("names no client address")).size() == 3);
    QCOMPARE(fixture.logLines().filter(QStringLiteral("POST /login 400 ")).size(), 3);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
}

// One host guessing, even past every limit of its own, leaves the other hosts of its IPv6 /64
// free to sign in (the attacker stays locked out).
void TestAccountEndpoints::neighboursOnOneNetworkAreNotLockedOut()
{
    ServerSettings settings;
    settings.trustedProxies = {{QHostAddress(QStringLiteral("127.0.0.1")), 32}};
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    auto loginFrom = [&](const QByteArray &client, const QString &address, const QString &secret) {
        return fixture.raw(ServerFixture::postRequest("//login", ServerFixture::loginBody(address, secret),
                                                      "X-Forwarded-For: " + client + "\r\n"));
    };
    const QByteArray attacker("2001:db8:aa:bb::1");
    int refused = 0;
    for (int i = 0; i < 21; ++i) {
        const QString target = i < 5 ? email : QStringLiteral("user%1@example.com").arg(i);
        const int status = loginFrom(attacker, target, QStringLiteral("wrong1234")).status;
        QVERIFY(status == 401 || status == 429);
        refused += status == 429;
    }
    QCOMPARE(refused, 1); // the 21st
    const auto lockedOut = loginFrom(attacker, email, password);
    QCOMPARE(lockedOut.status, 429);
    const int retryAfter = lockedOut.retryAfter.toInt();
    QVERIFY2(retryAfter > 0 && retryAfter <= 15 * 60, lockedOut.retryAfter.constData());
    QCOMPARE(loginFrom("2001:db8:aa:bb::2", email, password).status, 200);
    QCOMPARE(loginFrom(attacker, email, password).status, 429);
}

// Guesses spread over many addresses of one network meet the network's own, higher limit.
// Loopback clients share 127.0.0.0/24.
void TestAccountEndpoints::guessesSpreadOverANetworkAreSlowed()
{
    ServerSettings settings;
    settings.attemptRules.failuresPerNetworkAndAccount = 6;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    const QByteArray wrong = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "wrong1234"));
    const QByteArray right = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, password));
    for (int host = 2; host < 5; ++host) {
        for (int i = 0; i < 2; ++i)
            QCOMPARE(fixture.rawFrom(QHostAddress(QStringLiteral("127.0.0.%1").arg(host)), wrong).status, 401);
    }
    // A fresh address of that /24 is held back for this account; another /24 is not.
    QCOMPARE(fixture.rawFrom(QHostAddress(QStringLiteral("127.0.0.9")), right).status, 429);
    QCOMPARE(fixture.rawFrom(QHostAddress(QStringLiteral("127.0.1.9")), right).status, 200);
}

// The 21st sign-in of an account ends its first session; the others stay.
void TestAccountEndpoints::sessionsPerAccountAreBounded()
{
    ServerFixture fixture;
    const QByteArray first = fixture.registerAccount(email, password);
    QByteArray second;
    for (int i = 0; i < 20; ++i) {
        const auto answer = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password));
        QCOMPARE(answer.status, 200);
        if (i == 0)
            second = answer.setCookie;
    }
    const QByteArray change = jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("newpass99")}});
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), change, first).status, 401);
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), change, second).status, 200);
}

void TestAccountEndpoints::signInsPerAccountAreLimited()
{
    ServerSettings settings;
    settings.attemptRules.signInsPerAccount = 3;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    fixture.registerAccount(QStringLiteral("bob@example.com"), password);
    // A success forgets the client's failures: four more wrong ones are still only wrong.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "wrong1234")).status, 401);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email.toUpper(), "wrong1234")).status, 401);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);

    const auto refused = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password));
    QCOMPARE(refused.status, 429);
    QVERIFY(refused.setCookie.isEmpty());
    const int retryAfter = refused.retryAfter.toInt();
    QVERIFY2(retryAfter > 0 && retryAfter <= 60, refused.retryAfter.constData());
    // From another address too: it is the account's limit. Other accounts sign in.
    QCOMPARE(fixture.rawFrom(QHostAddress(QStringLiteral("127.0.5.1")),
                             ServerFixture::postRequest("//login", ServerFixture::loginBody(email, password)))
                 .status,
             429);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody("bob@example.com", password)).status, 200);
}

void TestAccountEndpoints::hasUserIsLimitedPerClient()
{
    ServerSettings settings;
    settings.attemptRules.lookupsPerClient = 3;
    ServerFixture fixture(settings);
    fixture.registerAccount(email, password);
    const QHostAddress client(QStringLiteral("127.0.0.6"));
    auto lookUpFrom = [&](const QHostAddress &from, const QString &address) {
        return fixture.rawFrom(from, ServerFixture::postRequest("//hasuser", jsonBody({{"email", address}})));
    };
    QCOMPARE(lookUpFrom(client, email).body, QByteArray("true"));
    QCOMPARE(lookUpFrom(client, QStringLiteral("bob@example.com")).body, QByteArray("false"));
    QCOMPARE(lookUpFrom(client, QStringLiteral("eve@example.com")).body, QByteArray("false"));
    const auto refused = lookUpFrom(client, email);
    QCOMPARE(refused.status, 429);
    const int retryAfter = refused.retryAfter.toInt();
    QVERIFY2(retryAfter > 0 && retryAfter <= 15 * 60, refused.retryAfter.constData());
    QCOMPARE(lookUpFrom(QHostAddress::LocalHost, email).body, QByteArray("true"));
}

// Texts the tables cannot hold are refused with a reason before anything is counted (each
// limit is 1 here, so a counted refusal would turn the valid request after it away).
void TestAccountEndpoints::textsAreCheckedInTheirStoredForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reason");
    const QString dottedCapitals = QString(240, QChar(0x0130)); // each one two characters in lower case
    const QString longName = QString(201, QLatin1Char('n'));
    const QString longAddress = QString(243, QLatin1Char('a')) + QStringLiteral("@example.com");
    QTest::newRow("register, name of 201") << "//register" << email << longName << QByteArray("longer than 200");
    QTest::newRow("register, 255-character address") << "//register" << longAddress << "Ada" << QByteArray("longer than 254");
    QTest::newRow("register, NUL in the name") << "//register" << email << QStringLiteral("A\u0000da")
                                               << QByteArray("NUL");
    QTest::newRow("login, U+0130 address") << "//login" << dottedCapitals << "" << QByteArray("lower case is longer than 254");
    QTest::newRow("login, 255-character address") << "//login" << longAddress << "" << QByteArray("longer than 254");
    QTest::newRow("login, NUL in the address") << "//login" << QStringLiteral("ada\u0000@example.com") << ""
                                               << QByteArray("NUL");
    QTest::newRow("hasuser, U+0130 address") << "//hasuser" << dottedCapitals << "" << QByteArray("lower case");
    QTest::newRow("modifypwd, U+0130 address") << "//modifypwd" << dottedCapitals << "" << QByteArray("lower case");
}

void TestAccountEndpoints::textsAreCheckedInTheirStoredForm()
{
    QFETCH(QString, path);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QByteArray, reason);
    ServerSettings settings;
    settings.attemptRules.registrationsPerClient = 2; // the fixture's own account, then one
    settings.attemptRules.failuresPerClientAndAccount = 1;
    settings.attemptRules.lookupsPerClient = 1;
    ServerFixture fixture(settings);
    const QByteArray cookie = fixture.registerAccount(email, password);
    const QString token = path == QLatin1String("//register") ? ServerFixture::plainToken(password)
                                                              : ServerFixture::encodedToken(password);
    QByteArray body = path == QLatin1String("//register")
        ? jsonBody({{"email", address}, {"name", name}, {"token", token}})
        : path == QLatin1String("//hasuser") ? jsonBody({{"email", address}}) : jsonBody({{"email", address}, {"token", token}});
    const auto refused = fixture.post(path, body, cookie);
    QCOMPARE(refused.status, 400);
    QVERIFY2(refused.body.contains(reason), refused.body.constData());

    // The longest texts that fit are stored and read back whole.
    const QString longestName = QString(200, QChar(0x00e9));
    const QString longestAddress = QString(242, QLatin1Char('a')) + QStringLiteral("@example.com");
    if (path == QLatin1String("//register")) {
        const auto stored = fixture.post(path, ServerFixture::registerBody(longestAddress, longestName, password));
        QCOMPARE(stored.status, 200);
        QCOMPARE(User::fromJson(nlohmann::ordered_json::parse(stored.body.toStdString())).name, longestName);
    } else if (path == QLatin1String("//login")) {
        QCOMPARE(fixture.post(path, ServerFixture::loginBody(email, "wrong1234")).status, 401);
    } else if (path == QLatin1String("//hasuser")) {
        QCOMPARE(fixture.post(path, jsonBody({{"email", longestAddress}})).body, QByteArray("false"));
    }
}

void TestAccountEndpoints::modifyPwdNeedsSessionOfSameAccount_data()
{
    QTest::addColumn<QString>("cookieOf"); // "none", "other", "forged", "same-as-attribute-only"
    QTest::newRow("no cookie") << "none";
    QTest::newRow("session of another account") << "other";
    QTest::newRow("made-up session id") << "forged";
    QTest::newRow("cookie name without value") << "empty";
}

void TestAccountEndpoints::modifyPwdNeedsSessionOfSameAccount()
{
    QFETCH(QString, cookieOf);
    ServerFixture fixture;
    fixture.registerAccount(email, password);
    // A real, live session of the wrong account: being logged in is not enough, the session must
    // belong to the address in the body.
    const QByteArray otherCookie = fixture.registerAccount(QStringLiteral("bob@example.com"), password);
    // Stays empty for the row without a cookie, and post() then sends no Cookie header. The
    // made-up id has 43 characters, the length of 32 bytes in Base64 without padding, so it looks
    // like a real one and is refused because no session has it.
    QByteArray cookie;
    if (cookieOf == QLatin1String("other"))
        cookie = otherCookie;
    else if (cookieOf == QLatin1String("forged"))
        cookie = "qm_session=" + QByteArray(43, 'A') + "; HttpOnly; Path=/";
    else if (cookieOf == QLatin1String("empty"))
        cookie = "qm_session=; Path=/";

    // The new password is valid and in the right form, so the 401 can only come from the session.
    const QByteArray body = jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("newpass99")}});
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), body, cookie).status, 401);
    // Nothing changed.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 200);
    // Both logins are needed: the old password still works and the new one was not stored beside
    // it.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "newpass99")).status, 401);
}

// Two sessions are opened for one account, the first by registering and the second by logging in.
// The second changes the password, after which only the second may go on.
void TestAccountEndpoints::modifyPwdChangesPasswordAndEndsOtherSessions()
{
    ServerFixture fixture;
    const QByteArray first = fixture.registerAccount(email, password);
    const QByteArray second = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).setCookie;

    // The client sends back the whole Set-Cookie value, attributes included.
    const QByteArray body = jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("newpass99")}});
    const auto changed = fixture.post(QStringLiteral("//modifypwd"), body, second);
    QCOMPARE(changed.status, 200);
    QCOMPARE(changed.body, QByteArray("true"));

    // The old password must fail as soon as the change is answered. This is one failure, well
    // below the limit of five, so the next login is still judged by its password.
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password)).status, 401);
    QCOMPARE(fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "newpass99")).status, 200);
    // The session that changed it still works; the older one has ended.
    const QByteArray again = jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("third999")}});
    // The refused attempt with the first cookie comes before the accepted one, and both send the
    // same body, so the session is the only difference between 401 and 200.
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), again, first).status, 401);
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), again, second).status, 200);
    // A new password that the account screens would refuse is refused here too.
    const QByteArray weak = jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("short")}});
    // The second session is still valid, so this gets past the session check. The password has
    // five characters and no digit, hence 400 and not 401.
    QCOMPARE(fixture.post(QStringLiteral("//modifypwd"), weak, second).status, 400);
}

void TestAccountEndpoints::sessionCookieIsHttpOnlyForSevenDays()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(email, password);
    const QList<QByteArray> parts = cookie.split(';');
    // Cuts the name off the first part of the cookie, which leaves the bare id: 43 Base64
    // characters without padding decode to 32 bytes.
    const QByteArray id = parts.value(0).mid(QByteArray("qm_session=").size());
    QCOMPARE(QByteArray::fromBase64(id, QByteArray::Base64UrlEncoding).size(), 32); // 256 bits
    QVERIFY(cookie.contains("; HttpOnly"));
    // Seven days in seconds: 7 * 24 * 3600 = 604800.
    QVERIFY(cookie.contains("; Max-Age=604800"));
    QVERIFY(cookie.contains("; Path=/"));
}

void TestAccountEndpoints::malformedBodiesAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // Four paths with five bodies each give 20 rows; the path in the row name keeps the names
    // distinct.
    for (const char *path : {"//login", "//register", "//hasuser", "//modifypwd"}) {
        QTest::addRow("%s not JSON", path) << path << QByteArray("{\"email\": ");
        QTest::addRow("%s array", path) << path << QByteArray("[{\"email\": \"a@b.c\"}]");
        QTest::addRow("%s empty", path) << path << QByteArray();
        // The other fields are present as strings, so only the type of email is wrong.
        QTest::addRow("%s email a number", path) << path << QByteArray("{\"email\": 5, \"token\": \"x\", \"name\": \"n\"}");
        // The bytes ff and fe never occur in UTF-8, though the JSON around them is well formed.
        QTest::addRow("%s invalid UTF-8", path) << path << QByteArray("{\"email\": \"\xff\xfe\"}");
    }
}

void TestAccountEndpoints::malformedBodiesAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    ServerFixture fixture;
    // The password change needs a session; without the cookie its rows could end in 401 before the
    // body is looked at. The other paths get the cookie too, which does no harm to their check.
    const QByteArray cookie = fixture.registerAccount(email, password);
    QCOMPARE(fixture.post(path, body, cookie).status, 400);
}

void TestAccountEndpoints::oversizedBodiesAreRefused_data()
{
    QTest::addColumn<int>("bytes");
    // The padding alone is 65536 bytes; with the 25 bytes of JSON around it the body has 65561.
    QTest::newRow("above the limit") << 64 * 1024;
    QTest::newRow("far above the limit") << 8 * 1024 * 1024;
}

void TestAccountEndpoints::oversizedBodiesAreRefused()
{
    QFETCH(int, bytes);
    ServerFixture fixture;
    // The body is well-formed JSON with a single long string, so its size is the only reason to
    // refuse it.
    const QByteArray body = "{\"email\": \"" + QByteArray(bytes, 'a') + "@example.com\"}";
    const auto answer = fixture.post(QStringLiteral("//hasuser"), body);
    // A body far above the limit may be cut off by closing the connection before the answer
    // is read; either way it is not taken.
    if (bytes <= 1024 * 1024)
        QCOMPARE(answer.status, 413);
    else
        QVERIFY(answer.status == 413 || answer.status == 0);
    // The server goes on answering.
    QCOMPARE(fixture.get(QStringLiteral("/")).status, 200);
}

void TestAccountEndpoints::unknownPathsAndMethods_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status"); // 0: closed without an answer
    QTest::addColumn<int>("logged");
    // A known path with the wrong method gives 405, while an unknown path in the next row gives
    // 404.
    QTest::newRow("GET login") << QByteArray("GET //login HTTP/1.1\r\nHost: x\r\n\r\n") << 405 << 405;
    QTest::newRow("unknown path") << QByteArray("POST //logout HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}") << 404
                                  << 404;
    // Request lines the HTTP library refuses itself are logged as bad requests.
    QTest::newRow("garbage request line") << QByteArray("HELLO\r\n\r\n") << 0 << 400;
    // The sender gets 505 but the log says 400, which is why the table keeps the two numbers in
    // separate columns.
    QTest::newRow("HTTP/2 request line") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505 << 400;
    QTest::newRow("request line without version") << QByteArray("GET /\r\n\r\n") << 400 << 400;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nbroken\r\n\r\n") << 400 << 400;
    QTest::newRow("bad content length") << QByteArray("POST /login HTTP/1.1\r\nContent-Length: -5\r\n\r\n") << 400 << 400;
    // If one of the two lengths were simply picked, the server and a proxy before it could
    // disagree on where the body ends and the next request begins.
    QTest::newRow("two different lengths")
        << QByteArray("POST //hasuser HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 40\r\n\r\n{}") << 400 << 400;
    QTest::newRow("chunked body") << QByteArray("POST /login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 411
                                  << 411;
    // The padding header alone has 40000 bytes, which is more than the server accepts for a
    // request head.
    QTest::newRow("huge head") << QByteArray("GET / HTTP/1.1\r\nX-Pad: " + QByteArray(40000, 'p') + "\r\n\r\n") << 431
                               << 431;
}

void TestAccountEndpoints::unknownPathsAndMethods()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(int, logged);
    ServerFixture fixture;
    QCOMPARE(fixture.raw(request).status, status);
    // The log line is written by a server thread and may come after the answer, so this waits for
    // it instead of reading the log at once.
    QTRY_VERIFY(!fixture.logLines().isEmpty());
    // The spaces around the number make it match as a whole field and not as part of a longer
    // number. The first line belongs to the request under test, as the closing GET is sent only
    // afterwards.
    QVERIFY2(fixture.logLines().constFirst().contains(QStringLiteral(" %1 ").arg(logged)),
             qPrintable(fixture.logLines().constFirst()));
    QCOMPARE(fixture.get(QStringLiteral("/")).status, 200);
}

void TestAccountEndpoints::demoAccountLogsIn()
{
    ServerFixture fixture(true);
    const QString demoEmail = QString::fromLatin1(DemoData::email);
    const QString demoPassword = QString::fromLatin1(DemoData::password);
    // The demo credentials have to pass the same checks as any others, or a program that checks
    // its input first could not send them.
    QVERIFY(Common::CkEmail(demoEmail));
    QVERIFY(Common::CkPwd(demoPassword));
    const auto answer = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(demoEmail, demoPassword));
    QCOMPARE(answer.status, 200);
    QCOMPARE(User::fromJson(nlohmann::ordered_json::parse(answer.body.toStdString())).name, QStringLiteral("Demo"));
}

void TestAccountEndpoints::logHoldsNoSecret()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(email, password);
    fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, password));
    fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(email, "wrong1234"));
    fixture.post(QStringLiteral("//modifypwd"),
                 jsonBody({{"email", email}, {"token", ServerFixture::encodedToken("newpass99")}}), cookie);

    // One line for each of the four requests: registering, two logins and the password change.
    // They are sent one after another, so index 1 is the login that succeeded. The log shows its
    // path with one slash although two were sent.
    const QStringList lines = fixture.logLines();
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[1].startsWith(QLatin1String("POST /login 200 ")), qPrintable(lines[1]));
    // Takes the bare id out of the cookie: the part before the first semicolon, then the text
    // after the equals sign. Searching for the whole cookie would miss a line that holds only the
    // id.
    const QByteArray sessionId = cookie.split(';').first().split('=').last();
    for (const QString &line : lines) {
        // Passwords are looked for in both token forms too, since those are what the requests
        // carry. The address is on the list as well: the log must not tell who logged in.
        for (const QString &secret : {password, QStringLiteral("newpass99"), ServerFixture::encodedToken(password),
                                      ServerFixture::plainToken(password), QString::fromLatin1(sessionId), email})
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

void TestAccountEndpoints::startFailsWithAReason()
{
    ServerFixture fixture;
    // The port is taken.
    ServerSettings settings = fixture.server().settings();
    settings.port = fixture.server().port();
    // A database of its own leaves the port as the only thing the two servers compete for.
    settings.database.name = QDir(settings.dataDirectory).filePath(QStringLiteral("second.sqlite"));
    QuizmereServer second(settings, RequestLog([](const QString &) {}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, second.start());
    // The database cannot be opened: its directory is a file.
    ServerSettings broken = fixture.server().settings();
    // Without the running server's port, the failure cannot come from a port that is taken.
    broken.port = 0;
    broken.database.name = QDir(broken.dataDirectory).filePath(QStringLiteral("accounts.sqlite/inner.sqlite"));
    QuizmereServer third(broken, RequestLog([](const QString &) {}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, third.start());
    // The first one is unaffected.
    QCOMPARE(fixture.get(QStringLiteral("/")).status, 200);
}

// Runs without a GUI but with an application object, which the event loop behind the fixture's
// HTTP helpers needs. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestAccountEndpoints)
#include "tst_accountendpoints.moc"
