#include "server/ConnectionTap.h"
#include "server/TappedTcpServer.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

// The tap on its own, with a stand-in for Qt HttpServer's reading of each connection.
class TestConnectionTap : public QObject
{
    Q_OBJECT

private slots:
    void answersWhenTheParserGivesUp();
    void refusesOversizedBodyBeforeReadingIt();
    void keepsTargetsForTheServer();

private:
    // Sends bytes, returns everything received until the server closes the connection.
    static QByteArray exchange(quint16 port, const QByteArray &bytes, bool *closed);
};

QByteArray TestConnectionTap::exchange(quint16 port, const QByteArray &bytes, bool *closed)
{
    QTcpSocket client;
    QByteArray received;
    QEventLoop loop;
    *closed = false;
    connect(&client, &QTcpSocket::connected, &loop, [&] { client.write(bytes); });
    connect(&client, &QTcpSocket::readyRead, &loop, [&] { received += client.readAll(); });
    connect(&client, &QTcpSocket::disconnected, &loop, [&] {
        *closed = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    client.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    return received + client.readAll();
}

void TestConnectionTap::answersWhenTheParserGivesUp()
{
    QStringList log;
    TappedTcpServer server({}, RequestLog([&](const QString &line) { log << line; }));
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    // Like Qt HttpServer 6.4 on a parse error: read, then drop every connection of the socket.
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->disconnect();
        });
    });
    bool closed = false;
    const QByteArray answer = exchange(server.serverPort(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n", &closed);
    QVERIFY(answer.startsWith("HTTP/1.1 400 Bad Request\r\n"));
    QVERIFY(closed);
    QCOMPARE(log, QStringList{QStringLiteral("- - 400 0.0 ms")});
}

void TestConnectionTap::refusesOversizedBodyBeforeReadingIt()
{
    QStringList log;
    RequestFramer::Limits limits;
    limits.maxBodyBytes = 1000;
    TappedTcpServer server(limits, RequestLog([&](const QString &line) { log << line; }));
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    bool handed = false;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        handed = true;
        server.nextPendingConnection();
    });
    bool closed = false;
    const QByteArray answer
        = exchange(server.serverPort(), "POST /login?token=abc HTTP/1.1\r\nContent-Length: 5000000\r\n\r\n{", &closed);
    QVERIFY(handed);
    QVERIFY(answer.startsWith("HTTP/1.1 413 Payload Too Large\r\n"));
    QVERIFY(answer.contains("\r\nConnection: close\r\n"));
    QVERIFY(closed);
    // The query is not logged.
    QCOMPARE(log, QStringList{QStringLiteral("POST /login 413 0.0 ms")});
}

void TestConnectionTap::keepsTargetsForTheServer()
{
    TappedTcpServer server({}, RequestLog([](const QString &) {}));
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QList<QByteArray> targets;
    QEventLoop loop;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            socket->readAll();
            ConnectionTap *tap = ConnectionTap::of(socket);
            while (const auto target = tap->takeTarget())
                targets << *target;
            if (targets.size() == 2)
                loop.quit();
        });
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    client.write("POST //login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}GET //images/A/b.jpg HTTP/1.1\r\n\r\n");
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(targets, (QList<QByteArray>{"//login", "//images/A/b.jpg"}));
}

QTEST_GUILESS_MAIN(TestConnectionTap)
#include "tst_connectiontap.moc"
