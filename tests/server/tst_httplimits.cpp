// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

struct Reply
{
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// One client connection driven by hand; the server runs on its own threads, so blocking waits
// are fine here.
class RawConnection
{
public:
    explicit RawConnection(quint16 port, const QHostAddress &from = QHostAddress::LocalHost)
    {
        if (from != QHostAddress(QHostAddress::LocalHost))
            m_socket.bind(from, 0);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }

    // The next complete answers, up to count of them, waiting at most timeoutMs in all.
    std::vector<Reply> read(int count, int timeoutMs = 10000)
    {
        std::vector<Reply> replies;
        QElapsedTimer timer;
        timer.start();
        while (int(replies.size()) < count) {
            if (auto reply = takeReply()) {
                replies.push_back(*reply);
                continue;
            }
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0 || !waitForBytes(int(left)))
                break;
        }
        return replies;
    }

    // True when the server closes the connection within timeoutMs (any bytes are kept).
    bool waitClosed(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState) {
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0)
                return false;
            waitForBytes(int(left));
        }
        return true;
    }

    QByteArray received() const { return m_buffer; }

private:
    bool waitForBytes(int timeoutMs)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState && m_socket.bytesAvailable() == 0)
            return false;
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(timeoutMs)) {
            m_buffer += m_socket.readAll();
            return false;
        }
        m_buffer += m_socket.readAll();
        return true;
    }

    std::optional<Reply> takeReply()
    {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        Reply reply;
        reply.head = m_buffer.left(headEnd + 2);
        static const QRegularExpression lengthHeader(QStringLiteral("(?i)\\r\\ncontent-length: *(\\d+)"));
        const auto match = lengthHeader.match(QString::fromLatin1(reply.head));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (m_buffer.size() < headEnd + 4 + length)
            return std::nullopt;
        reply.status = m_buffer.mid(9, 3).toInt();
        reply.body = m_buffer.mid(headEnd + 4, length);
        m_buffer.remove(0, headEnd + 4 + length);
        return reply;
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

QByteArray get(const QByteArray &target, const QByteArray &extraHeaders = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\n" + extraHeaders + "\r\n";
}

} // namespace

// What the HTTP layer must hold against clients that send odd, slow or many requests: each
// case is a way the server could be misled or held up.
class TestHttpLimits : public QObject
{
    Q_OBJECT

private slots:
    void pipelinedRequestsEachReachTheirHandler();
    void manyPipelinedRequestsAreAnsweredInOrder();
    void connectionCaps_data();
    void connectionCaps();
    void trustedProxyIsFreeOfTheClientCap();
    void slowRequestsAreCutOff_data();
    void slowRequestsAreCutOff();
    void oversizedBodyIsRefusedBeforeItIsSent();
    void closingRequestsCloseTheConnection_data();
    void closingRequestsCloseTheConnection();
    void upgradeIsAnsweredOnce();
    void methodNotAllowedTellsWhatIs_data();
    void methodNotAllowedTellsWhatIs();
    void loggedTargetHasNoUserOrFragment();
};

void TestHttpLimits::pipelinedRequestsEachReachTheirHandler()
{
    ServerFixture fixture;
    const QString email = QStringLiteral("ada@example.com");
    fixture.registerAccount(email, QStringLiteral("abcd1234"));
    const QByteArray hasAda = ServerFixture::postRequest("//hasuser", "{\"email\":\"ada@example.com\"}");
    const QByteArray hasBob = ServerFixture::postRequest("//hasuser", "{\"email\":\"bob@example.com\"}");
    const QByteArray login = ServerFixture::postRequest("//login", ServerFixture::loginBody(email, "abcd1234"));

    RawConnection connection(fixture.server().port());
    connection.send(hasAda + hasBob + hasAda + login);
    const auto replies = connection.read(4);
    QCOMPARE(int(replies.size()), 4);
    QCOMPARE(replies[0].body, QByteArray("true"));
    QCOMPARE(replies[1].body, QByteArray("false"));
    QCOMPARE(replies[2].body, QByteArray("true"));
    QCOMPARE(replies[3].status, 200);
    QVERIFY(replies[3].body.contains("\"login\":\"ada@example.com\""));
    QVERIFY(replies[3].head.contains("Set-Cookie: qm_session="));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!replies[size_t(i)].head.contains("Set-Cookie"));

    const QStringList lines = fixture.logLines().mid(1); // after the registration
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines[i].startsWith(QLatin1String("POST /hasuser 200 ")), qPrintable(lines[i]));
    QVERIFY2(lines[3].startsWith(QLatin1String("POST /login 200 ")), qPrintable(lines[3]));
}

void TestHttpLimits::manyPipelinedRequestsAreAnsweredInOrder()
{
    ServerFixture fixture;
    constexpr int count = 4000;
    QByteArray stream;
    for (int i = 0; i < count; ++i)
        stream += get(i % 2 ? "/nothing" : "/");
    RawConnection connection(fixture.server().port());
    connection.send(stream);
    const auto replies = connection.read(count, 60000);
    QCOMPARE(int(replies.size()), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(replies[size_t(i)].status, i % 2 ? 404 : 200);
}

void TestHttpLimits::connectionCaps_data()
{
    QTest::addColumn<int>("maxConnections");
    QTest::addColumn<int>("maxPerClient");
    QTest::addColumn<QStringList>("idleClients");
    QTest::addColumn<QString>("probeClient");
    QTest::addColumn<bool>("served");
    const QStringList threeOfOne{"127.0.0.1", "127.0.0.1", "127.0.0.1"};
    QTest::newRow("one client over its cap") << 64 << 3 << threeOfOne << "127.0.0.1" << false;
    QTest::newRow("another client beside a full one") << 64 << 3 << threeOfOne << "127.0.0.2" << true;
    QTest::newRow("over the cap in all")
        << 4 << 64 << QStringList{"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2"} << "127.0.0.3" << false;
}

void TestHttpLimits::connectionCaps()
{
    QFETCH(int, maxConnections);
    QFETCH(int, maxPerClient);
    QFETCH(QStringList, idleClients);
    QFETCH(QString, probeClient);
    QFETCH(bool, served);
    ServerSettings settings;
    settings.maxConnections = maxConnections;
    settings.maxConnectionsPerClient = maxPerClient;
    ServerFixture fixture(settings);

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (const QString &client : idleClients) {
        idle.push_back(std::make_unique<RawConnection>(fixture.server().port(), QHostAddress(client)));
        QVERIFY(idle.back()->connected());
    }
    // Each idle connection is known to the server before the probe comes.
    for (const auto &connection : idle) {
        connection->send(get("/"));
        QCOMPARE(int(connection->read(1).size()), 1);
    }
    auto probe = std::make_unique<RawConnection>(fixture.server().port(), QHostAddress(probeClient));
    probe->send(get("/"));
    const auto replies = probe->read(1, 3000);
    QCOMPARE(!replies.empty() && replies.front().status == 200, served);
    if (!served) {
        // Room again once one of the idle connections goes (the refused probe gives up first:
        // over the cap in all, it waits to be accepted and would take the room itself).
        probe.reset();
        idle.pop_back();
        bool servedLater = false;
        QElapsedTimer timer;
        timer.start();
        while (!servedLater && timer.elapsed() < 10000) {
            QTest::qWait(50);
            RawConnection again(fixture.server().port(), QHostAddress(probeClient));
            again.send(get("/"));
            const auto answer = again.read(1, 1000);
            servedLater = !answer.empty() && answer.front().status == 200;
        }
        QVERIFY(servedLater);
    }
}

// A reverse proxy carries many clients' requests: its connections are not held to one client's
// cap, while any other peer still is.
void TestHttpLimits::trustedProxyIsFreeOfTheClientCap()
{
    ServerSettings settings;
    settings.maxConnectionsPerClient = 2;
    settings.trustedProxies = {{QHostAddress(QStringLiteral("127.0.0.5")), 32}};
    ServerFixture fixture(settings);
    for (const QString &peer : {QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6")}) {
        std::vector<std::unique_ptr<RawConnection>> open;
        for (int i = 0; i < 3; ++i) {
            open.push_back(std::make_unique<RawConnection>(fixture.server().port(), QHostAddress(peer)));
            open.back()->send(get("/"));
        }
        int served = 0;
        for (const auto &connection : open) {
            const auto replies = connection->read(1, 2000);
            served += !replies.empty() && replies.front().status == 200;
        }
        QCOMPARE(served, peer == QLatin1String("127.0.0.5") ? 3 : 2);
    }
}

void TestHttpLimits::slowRequestsAreCutOff_data()
{
    QTest::addColumn<QByteArray>("sentAtOnce");
    QTest::addColumn<QByteArray>("dripped");
    QTest::addColumn<QString>("logged"); // start of the log line, empty for none
    const QByteArray padding(60, 'a');
    QTest::newRow("request line") << QByteArray("GET /") << QByteArray(padding + " HTTP/1.1\r\n\r\n") << QString();
    QTest::newRow("head") << QByteArray("GET /slow HTTP/1.1\r\n")
                          << QByteArray("X-Pad: " + padding + "\r\n\r\n") << QStringLiteral("- /slow 408 ");
    QTest::newRow("body") << QByteArray("POST //hasuser HTTP/1.1\r\nContent-Length: 60\r\n\r\n") << padding
                          << QStringLiteral("POST /hasuser 408 ");
}

// A client that sends one byte now and then is cut off once the request as a whole takes
// longer than the deadline (or, before its first line, than the idle limit), however steadily
// the bytes come.
void TestHttpLimits::slowRequestsAreCutOff()
{
    QFETCH(QByteArray, sentAtOnce);
    QFETCH(QByteArray, dripped);
    QFETCH(QString, logged);
    ServerSettings settings;
    settings.idleSeconds = 1;
    settings.requestDeadlineMs = 1000;
    ServerFixture fixture(settings);

    RawConnection connection(fixture.server().port());
    connection.send(sentAtOnce);
    qsizetype sent = 0;
    // Each pause is well within the idle limit; the whole would take 15 s.
    while (sent < dripped.size() && !connection.waitClosed(250))
        connection.send(dripped.mid(sent++, 1));
    QVERIFY2(sent < dripped.size(), "the connection outlived the whole request");
    QVERIFY(connection.waitClosed(2000));
    QVERIFY(connection.received().isEmpty());
    if (!logged.isEmpty()) {
        QTRY_COMPARE(fixture.logLines().size(), 1);
        QVERIFY2(fixture.logLines().constFirst().startsWith(logged), qPrintable(fixture.logLines().constFirst()));
    }
    // Others are still served.
    QCOMPARE(fixture.get(QStringLiteral("/")).status, 200);
}

void TestHttpLimits::oversizedBodyIsRefusedBeforeItIsSent()
{
    ServerFixture fixture;
    RawConnection connection(fixture.server().port());
    connection.send("POST /login?token=abc HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n{");
    const auto replies = connection.read(1);
    QCOMPARE(int(replies.size()), 1);
    QCOMPARE(replies.front().status, 413);
    QVERIFY(replies.front().head.contains("\r\nConnection: close\r\n"));
    QVERIFY(connection.waitClosed(5000));
    // The query is not logged.
    QCOMPARE(fixture.logLines().size(), 1);
    QVERIFY2(fixture.logLines().constFirst().startsWith(QLatin1String("POST /login 413 ")),
             qPrintable(fixture.logLines().constFirst()));
}

void TestHttpLimits::closingRequestsCloseTheConnection_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("Connection: close") << get("/", "Connection: close\r\n");
    QTest::newRow("HTTP/1.0") << QByteArray("GET / HTTP/1.0\r\n\r\n");
}

void TestHttpLimits::closingRequestsCloseTheConnection()
{
    QFETCH(QByteArray, request);
    ServerFixture fixture;
    RawConnection connection(fixture.server().port());
    connection.send(request);
    const auto replies = connection.read(1);
    QCOMPARE(int(replies.size()), 1);
    QCOMPARE(replies.front().body, QByteArray("quizmere-server"));
    // Closed at once, not after the idle limit of a minute.
    QVERIFY(connection.waitClosed(5000));
}

void TestHttpLimits::upgradeIsAnsweredOnce()
{
    ServerFixture fixture;
    RawConnection connection(fixture.server().port());
    connection.send(get("/", "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                             "Sec-WebSocket-Version: 13\r\n"));
    const auto replies = connection.read(2, 1500);
    QCOMPARE(int(replies.size()), 1);
    QCOMPARE(replies.front().status, 200);
    QVERIFY(connection.received().isEmpty());
}

void TestHttpLimits::methodNotAllowedTellsWhatIs_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("allowed");
    QTest::newRow("GET of an account path") << get("//login") << QByteArray("POST");
    QTest::newRow("POST of the root") << ServerFixture::postRequest("/", "{}") << QByteArray("GET");
    QTest::newRow("DELETE of a picture") << QByteArray("DELETE /images/EX-1/a.jpg HTTP/1.1\r\nHost: x\r\n\r\n")
                                         << QByteArray("GET");
}

void TestHttpLimits::methodNotAllowedTellsWhatIs()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, allowed);
    ServerFixture fixture;
    RawConnection connection(fixture.server().port());
    connection.send(request);
    const auto replies = connection.read(1);
    QCOMPARE(int(replies.size()), 1);
    QCOMPARE(replies.front().status, 405);
    QVERIFY2(replies.front().head.contains("\r\nAllow: " + allowed + "\r\n"), replies.front().head.constData());
}

void TestHttpLimits::loggedTargetHasNoUserOrFragment()
{
    ServerFixture fixture;
    RawConnection connection(fixture.server().port());
    connection.send(get("http://user:secret@host:8420//login?token=abc#fragment"));
    QCOMPARE(int(connection.read(1).size()), 1);
    QCOMPARE(fixture.logLines().size(), 1);
    const QString line = fixture.logLines().constFirst();
    QVERIFY2(line.startsWith(QLatin1String("GET /login 405 ")), qPrintable(line));
    for (const char *hidden : {"user", "secret", "host", "token", "fragment"})
        QVERIFY2(!line.contains(QLatin1String(hidden)), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestHttpLimits)
#include "tst_httplimits.moc"
