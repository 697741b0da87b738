#include "server/TappedTcpServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

class TestTappedTcpServer : public QObject
{
    Q_OBJECT

private slots:
    void acceptedSocketsSendWithoutDelay();
};

// Without TCP_NODELAY a reply written in two parts stalls on the peer's delayed acknowledgement.
void TestTappedTcpServer::acceptedSocketsSendWithoutDelay()
{
    TappedTcpServer server({}, RequestLog());
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QSignalSpy connections(&server, &QTcpServer::newConnection);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(connections.wait(5000));

    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
    QVERIFY(accepted);
    QCOMPARE(accepted->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    // The client side is left as Qt makes it, so the check above is not vacuous.
    QCOMPARE(client.socketOption(QAbstractSocket::LowDelayOption).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestTappedTcpServer)
#include "tst_tappedtcpserver.moc"
