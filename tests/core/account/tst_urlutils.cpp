// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedHttpEndpoint.h"

#include "core/account/CookieManager.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "support/TestEnvironment.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// Checks what the account client sends and how it reads each kind of answer, against endpoints
// that play the server. A test scripts an answer, makes one UrlUtils call, waits for its coroutine
// and then looks at the result, the recorded request or the shared state in Global and
// CookieManager. That state outlasts a single test, so init sets it up afresh each time. Most
// answers come in tables, one row for each combination of status, content type and body.
const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");
// The login differs from the email, so a test can see which of the two was used. There is no token
// in it, and total_exmas is a number written as a string.
const QByteArray userJson = R"({"name":"Ada","email":"ada@example.com","login":"ada","createtime":"2024-03-05 14:07:09.123","total_exmas":"3"})";

// Lists the keys in the order in which they were sent: ordered_json keeps that order, where the
// plain json type would sort them. A body that is not JSON throws and so fails the test.
QStringList keysOf(const QByteArray &body)
{
    QStringList keys;
    const auto object = nlohmann::ordered_json::parse(body.toStdString());
    for (const auto &item : object.items())
        keys.append(QString::fromStdString(item.key()));
    return keys;
}

// Throws when the key is missing or its value is not a string, so a wrong body cannot pass as an
// empty text.
QString field(const QByteArray &body, const char *key)
{
    return QString::fromStdString(nlohmann::ordered_json::parse(body.toStdString()).at(key).get<std::string>());
}

// A loopback address where nothing listens.
QString refusingBaseUrl()
{
    // The system picks a free port, which is closed again at once. A connection to it is then
    // refused without delay, so no time-out is involved.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

} // namespace

class TestUrlUtils : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test, and for each row of a table. The environment must come
    // first, then the preferences opened by Global::init. initCookie goes last: the manager is
    // shared by the whole program, and reading the empty store drops the cookie of the test
    // before.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Global::init();
        CookieManager::instance().initCookie();
    }

    // Runs after each test, also after a failed one, so the next starts without this environment.
    void cleanup()
    {
        m_env.reset();
    }

    void loginRequestKeepsTheDoubledSlash()
    {
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(200, "application/json", userJson);
        const User user = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).login(email, password));
        QCOMPARE(user.login, QStringLiteral("ada"));

        QCOMPARE(endpoint.requests().size(), 1);
        const auto &request = endpoint.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The base address ends with a slash and the path begins with one. Both are kept, and
        // servers see "//login".
        QCOMPARE(request.target, QByteArray("//login"));
        // The order of the keys is part of the check, not only their presence.
        QCOMPARE(keysOf(request.body), (QStringList{"email", "token"}));
        QCOMPARE(field(request.body, "email"), email);
        QCOMPARE(field(request.body, "token"), UrlUtils::encodedToken(password));
        // Nothing has been stored yet, so there must be no Cookie header, not even an empty one.
        QVERIFY(!request.hasHeader("Cookie"));
    }

    // The three operations other than login, with the target and the exact key order of each.
    void requestPaths_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("register") << "register" << QByteArray("//register") << QStringList{"email", "name", "token"};
        QTest::newRow("hasuser") << "hasuser" << QByteArray("//hasuser") << QStringList{"email"};
        QTest::newRow("modifypwd") << "modifypwd" << QByteArray("//modifypwd") << QStringList{"email", "token"};
    }

    void requestPaths()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, target);
        QFETCH(QStringList, keys);
        ScriptedHttpEndpoint endpoint;
        const UrlUtils urls(endpoint.baseUrl());
        if (operation == QLatin1String("register"))
            QCoro::waitFor(urls.Register(email, password, QStringLiteral("Ada")));
        else if (operation == QLatin1String("hasuser"))
            QCoro::waitFor(urls.CkExistEmail(email));
        else
            QCoro::waitFor(urls.ModifyPwd(email, password));
        // One call makes one request; a silent retry would show up here.
        QCOMPARE(endpoint.requests().size(), 1);
        QCOMPARE(endpoint.requests().first().target, target);
        QCOMPARE(keysOf(endpoint.requests().first().body), keys);
    }

    // The client joins base and path as they are, so the number of slashes depends on the base
    // address alone.
    void baseWithoutTrailingSlashGivesOneSlash()
    {
        ScriptedHttpEndpoint endpoint;
        QString base = endpoint.baseUrl();
        base.chop(1);
        QCoro::waitFor(UrlUtils(base).login(email, password));
        QCOMPARE(endpoint.requests().first().target, QByteArray("/login"));
    }

    void registerSendsPlainTokenAndKeepsEncodedOne()
    {
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(200, "application/json", userJson);
        const User user = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).Register(email, password, QStringLiteral("Ada")));
        const QByteArray body = endpoint.requests().first().body;
        QCOMPARE(field(body, "name"), QStringLiteral("Ada"));
        // The expected token is written out instead of computed, so a change in the encoding shows
        // up here.
        QCOMPARE(field(body, "token"), QStringLiteral("YWJjZDEyMzQ="));
        QCOMPARE(user.login, QStringLiteral("ada"));
        // The answer holds no token; the client fills it in from the password it was given.
        QCOMPARE(user.token, UrlUtils::encodedToken(password));
        // The answer has "3" as a string, and it has to arrive as a number.
        QCOMPARE(user.total_exmas, 3);
    }

    // A login needs status 200 and a user, given as an object or as the first entry of an array.
    // JSON sent as text is read as well. Everything else gives the empty User, never an exception.
    void loginAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("login"); // empty: the empty User

        QTest::newRow("object") << 200 << QByteArray("application/json") << userJson << "ada";
        QTest::newRow("array of users as JSON") << 200 << QByteArray("application/json") << "[" + userJson + "]" << "ada";
        // Blanks and line breaks around the JSON must not hinder its detection in a text answer.
        QTest::newRow("array of users as text") << 200 << QByteArray("text/plain") << " \n[" + userJson + "]\n" << "ada";
        QTest::newRow("object as text") << 200 << QByteArray("text/plain") << userJson << "ada";
        // Without a login in the answer, the email takes its place.
        QTest::newRow("email without login") << 200 << QByteArray("application/json")
                                             << QByteArray(R"({"email":"ada@example.com"})") << "ada@example.com";
        QTest::newRow("empty object") << 200 << QByteArray("application/json") << QByteArray("{}") << "";
        QTest::newRow("empty object as text") << 200 << QByteArray("text/plain") << QByteArray("{}") << "";
        QTest::newRow("empty array") << 200 << QByteArray("application/json") << QByteArray("[]") << "";
        QTest::newRow("array of numbers") << 200 << QByteArray("application/json") << QByteArray("[1]") << "";
        QTest::newRow("empty body") << 200 << QByteArray("application/json") << QByteArray() << "";
        QTest::newRow("plain word") << 200 << QByteArray("text/plain") << QByteArray("ok") << "";
        QTest::newRow("text that is not JSON") << 200 << QByteArray("text/plain") << QByteArray("{oops") << "";
        QTest::newRow("JSON type that is not JSON") << 200 << QByteArray("application/json") << QByteArray("{oops") << "";
        // One field of the wrong type voids the whole user, although the login itself is readable.
        QTest::newRow("name of a wrong type") << 200 << QByteArray("application/json")
                                              << QByteArray(R"({"login":"ada","name":5})") << "";
        QTest::newRow("createtime not a date") << 200 << QByteArray("application/json")
                                               << QByteArray(R"({"login":"ada","createtime":"soon"})") << "";
        // The body is the good one from the first row, so the status alone causes the refusal.
        QTest::newRow("status 201") << 201 << QByteArray("application/json") << userJson << "";
        QTest::newRow("status 401") << 401 << QByteArray("application/json") << userJson << "";
        QTest::newRow("status 500") << 500 << QByteArray("text/plain") << QByteArray("boom") << "";
    }

    void loginAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, login);
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(status, contentType, body);
        const User user = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).login(email, password));
        if (login.isEmpty()) {
            QVERIFY(!user.login.has_value());
            // The token must be missing too, or a failed login would leave a half-filled User.
            QVERIFY(!user.token.has_value());
        } else {
            QCOMPARE(user.login, login);
            QCOMPARE(user.token, UrlUtils::encodedToken(password));
        }
    }

    void unreadableLoginAnswerIsLoggedWithoutItsText()
    {
        ScriptedHttpEndpoint endpoint;
        // The JSON breaks off inside the token, so parsing fails while the answer still holds
        // something that must stay out of the log.
        endpoint.answer(200, "text/plain", "{\"login\":\"ada\",\"token\":\"c2VjcmV0LXBhcnQ");
        // This has to be set before the call, and the test fails if no such message comes. The
        // pattern is anchored at both ends, so a message that also quoted the answer would not
        // match.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^login failed: unreadable answer: JSON syntax error 101 at byte \\d+$"));
        const User user = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).login(email, password));
        QVERIFY(!user.login.has_value());
    }

    // Registering is stricter than logging in: only a JSON object with status 200 counts. The
    // array and the text form, both fine for a login, are refused here.
    void registerAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("registered");
        QTest::newRow("object") << 200 << QByteArray("application/json") << userJson << true;
        QTest::newRow("status 201") << 201 << QByteArray("application/json") << userJson << false;
        QTest::newRow("empty object") << 200 << QByteArray("application/json") << QByteArray("{}") << false;
        QTest::newRow("array of users") << 200 << QByteArray("application/json") << "[" + userJson + "]" << false;
        QTest::newRow("object as text") << 200 << QByteArray("text/plain") << userJson << false;
        QTest::newRow("status 409") << 409 << QByteArray("text/plain") << QByteArray("taken") << false;
    }

    void registerAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, registered);
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(status, contentType, body);
        const User user = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).Register(email, password, QStringLiteral("Ada")));
        // Only the presence of a login is compared, since that is how callers learn whether the
        // registration worked.
        QCOMPARE(user.login.has_value(), registered);
    }

    // With status 200 or 201, the word false in any case means that the address is free and any
    // other readable answer that it is taken. Other statuses and broken JSON give false.
    void ckExistEmailAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("taken");
        QTest::newRow("JSON false") << 200 << QByteArray("application/json") << QByteArray("false") << false;
        QTest::newRow("JSON true") << 200 << QByteArray("application/json") << QByteArray("true") << true;
        QTest::newRow("text False") << 200 << QByteArray("text/plain") << QByteArray("False") << false;
        QTest::newRow("text FALSE") << 200 << QByteArray("text/plain") << QByteArray("FALSE") << false;
        QTest::newRow("text TRUE") << 200 << QByteArray("text/plain") << QByteArray("TRUE") << true;
        // The test is for "not false", so a word such as "yes" counts as taken.
        QTest::newRow("text yes") << 200 << QByteArray("text/plain") << QByteArray("yes") << true;
        QTest::newRow("text 1") << 200 << QByteArray("text/plain") << QByteArray("1") << true;
        // Unlike login and Register, this call accepts status 201; the next row shows that the
        // body is really read.
        QTest::newRow("status 201 false") << 201 << QByteArray("text/plain") << QByteArray("false") << false;
        QTest::newRow("status 201 true") << 201 << QByteArray("text/plain") << QByteArray("true") << true;
        QTest::newRow("status 500") << 500 << QByteArray("text/plain") << QByteArray("true") << false;
        // The content type decides: as text this word would mean taken, but as JSON it cannot be
        // parsed and gives false.
        QTest::newRow("JSON that is not JSON") << 200 << QByteArray("application/json") << QByteArray("tru") << false;
    }

    void ckExistEmailAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, taken);
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(status, contentType, body);
        QCOMPARE(QCoro::waitFor(UrlUtils(endpoint.baseUrl()).CkExistEmail(email)), taken);
    }

    // The result is the server's text for 200 and 201 and a diagnostic for other statuses. The
    // token in Global::user follows the status alone and changes only with 200.
    void modifyPwdAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result"); // "*" for a diagnostic text
        QTest::addColumn<bool>("tokenSet");
        QTest::newRow("200 true") << 200 << QByteArray("true") << "true" << true;
        // The body is a JSON string, so its quotes are gone from the result.
        QTest::newRow("200 other text") << 200 << QByteArray("\"no such user\"") << "no such user" << true;
        QTest::newRow("201 true") << 201 << QByteArray("true") << "true" << false;
        QTest::newRow("401") << 401 << QByteArray("true") << "*" << false;
        QTest::newRow("500") << 500 << QByteArray("true") << "*" << false;
    }

    void modifyPwdAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        QFETCH(bool, tokenSet);
        ScriptedHttpEndpoint endpoint;
        endpoint.answer(status, "application/json", body);
        // A known old value makes it visible whether the call left the token alone.
        Global::user.token = QStringLiteral("old token");
        const QString text = QCoro::waitFor(UrlUtils(endpoint.baseUrl()).ModifyPwd(email, password));
        if (result == QLatin1String("*")) {
            QVERIFY(!text.isEmpty());
            QVERIFY(text != QLatin1String("true"));
            // The wording of the diagnostic is left open, but it has to name the status.
            QVERIFY(text.contains(QString::number(status)));
        } else {
            QCOMPARE(text, result);
        }
        QCOMPARE(Global::user.token, tokenSet ? UrlUtils::encodedToken(password) : QStringLiteral("old token"));
        // The token is held in memory only.
        QVERIFY(!Global::prefs->getString(Global::profileKey).value_or(QString()).contains(UrlUtils::encodedToken(password)));
    }

    // Raw answers that test how the end of a body is found. The outcome is read through ModifyPwd,
    // which hands back the body's text or the transport error.
    void answerFraming_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray reached = "Cannot reach the account service: ";
        // The chunks "tr" and "ue" have to come out as "true". The ";x=y" after the second size is
        // an extension to be skipped, and the chunk of size 0 ends the body.
        QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                               "Transfer-Encoding: chunked\r\n\r\n2\r\ntr\r\n2;x=y\r\nue\r\n0\r\n\r\n")
                                 << "true";
        // The header line after the last chunk belongs to the framing and must not end up in the
        // body.
        QTest::newRow("chunked with a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\ntrue\r\n0\r\nX-End: 1\r\n\r\n") << "true";
        // With neither a length nor chunks, the closing of the connection marks the end, which
        // answerRaw provides.
        QTest::newRow("body until close") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\ntrue") << "true";
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\ntrue") << "true";
        // The 100 answer is only a notice and has to be passed over; the real answer follows it.
        QTest::newRow("interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ntrue") << "true";
        QTest::newRow("header names in any case")
            << QByteArray("HTTP/1.1 200 OK\r\ncontent-type: application/json\r\ncontent-length: 6\r\n\r\n\"true\"") << "true";
        // Four of ten bytes arrive before the close. The word "true" must not be taken as the
        // result, or a broken transfer would look like success.
        QTest::newRow("body shorter than its length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\ntrue")
            << QString::fromLatin1(reached + "the connection closed before the answer was complete");
        QTest::newRow("not HTTP") << QByteArray("hello there\r\n\r\n")
                                  << QString::fromLatin1(reached + "the answer is not HTTP");
        QTest::newRow("bad length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\ntrue")
                                    << QString::fromLatin1(reached + "the answer has a bad length");
        // The request is read in full, then the connection closes without a byte sent back.
        QTest::newRow("closed without a word") << QByteArray()
                                               << QString::fromLatin1(reached + "the connection closed before the answer was complete");
    }

    void answerFraming()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        ScriptedHttpEndpoint endpoint;
        endpoint.answerRaw(answer);
        QCOMPARE(QCoro::waitFor(UrlUtils(endpoint.baseUrl()).ModifyPwd(email, password)), result);
    }

    // Without a connection, login and Register give an empty User and CkExistEmail gives false,
    // the same as for a free address. Only ModifyPwd tells the reason.
    void unreachableServiceGivesEmptyResults()
    {
        const UrlUtils urls(refusingBaseUrl());
        QVERIFY(!QCoro::waitFor(urls.login(email, password)).login.has_value());
        QVERIFY(!QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
        QCOMPARE(QCoro::waitFor(urls.CkExistEmail(email)), false);
        const QString text = QCoro::waitFor(urls.ModifyPwd(email, password));
        QVERIFY2(text.startsWith(QLatin1String("Cannot reach the account service: ")), qPrintable(text));
        // Keeps the message short enough to be shown to a user.
        QVERIFY(text.size() < 200);
    }

    void unusableAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("empty") << "";
        QTest::newRow("not a URL") << "account service";
        // A well-formed address, refused for its scheme alone.
        QTest::newRow("other scheme") << "ftp://127.0.0.1/";
    }

    void unusableAddresses()
    {
        QFETCH(QString, base);
        const UrlUtils urls(base);
        QVERIFY(!QCoro::waitFor(urls.login(email, password)).login.has_value());
        // The whole message is compared, since the address is rejected before the network has any
        // part in the wording.
        QCOMPARE(QCoro::waitFor(urls.ModifyPwd(email, password)),
                 QStringLiteral("Cannot reach the account service: the address is not a valid http or https URL"));
    }

    void httpsToAPlainEndpointFails()
    {
        // A peer that answers in plain HTTP at once and hangs up.
        QTcpServer plain;
        plain.listen(QHostAddress::LocalHost, 0);
        connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            while (QTcpSocket *socket = plain.nextPendingConnection()) {
                // The client expects a TLS handshake and gets these plain bytes. It must not fall
                // back to reading them as an answer, or the result would be "true".
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ntrue");
                socket->disconnectFromHost();
            }
        });
        const QString base = QStringLiteral("https://127.0.0.1:%1/").arg(plain.serverPort());
        const QString text = QCoro::waitFor(UrlUtils(base).ModifyPwd(email, password));
        // The rest of the message depends on the TLS library and is not compared.
        QVERIFY2(text.startsWith(QLatin1String("Cannot reach the account service: ")), qPrintable(text));
    }

    // Follows one cookie through four requests: stored, sent back, dropped on a 401, then absent.
    // The steps build on each other, so their order must stay.
    void cookieIsKeptAndSentBack()
    {
        ScriptedHttpEndpoint endpoint;
        // Two separate Set-Cookie lines; only the first one may be kept.
        endpoint.answer(200, "application/json", userJson,
                        {{"Set-Cookie", "qm_session=first; Path=/; HttpOnly"}, {"Set-Cookie", "other=second"}});
        const UrlUtils urls(endpoint.baseUrl());
        QCoro::waitFor(urls.login(email, password));
        QCOMPARE(CookieManager::instance().cookie, QStringLiteral("qm_session=first; Path=/; HttpOnly"));
        QCOMPARE(Global::prefs->getString(QStringLiteral("cookie")), QStringLiteral("qm_session=first; Path=/; HttpOnly"));

        // Sent back whole, and only that one: Qt's own cookie jar plays no part.
        endpoint.answer(200, "application/json", "false");
        // This answer sets no cookie, so the stored one also has to survive it.
        QCoro::waitFor(urls.CkExistEmail(email));
        QCOMPARE(endpoint.requests().last().header("Cookie"), QByteArray("qm_session=first; Path=/; HttpOnly"));

        // A 401 forgets it; the next request carries none.
        endpoint.answer(401, "application/json", "{}");
        QCoro::waitFor(urls.login(email, password));
        QVERIFY(!CookieManager::instance().cookie.has_value());
        // It has to leave the preferences as well, or the next start would bring it back.
        QVERIFY(!Global::prefs->getString(QStringLiteral("cookie")).has_value());
        endpoint.answer(200, "application/json", "false");
        QCoro::waitFor(urls.CkExistEmail(email));
        QVERIFY(!endpoint.requests().last().hasHeader("Cookie"));
    }

private:
    // Held by pointer because the test object lives through all tests, while init and cleanup make
    // and destroy an environment for each.
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestUrlUtils)
#include "tst_urlutils.moc"
