// SPDX-License-Identifier: GPL-3.0-or-later
// The account client's time-outs and TLS, against scripted endpoints on loopback.
#include "ScriptedHttpEndpoint.h"

#include "core/account/HttpClient.h"
#include "core/account/HttpUtil.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Checks when the HTTP client gives up, when it keeps waiting and which message it then returns.
// Every request goes through post, which sends this body and blocks in an event loop; the
// endpoints live in the same thread and are served by that loop. Failures come back inside the
// HttpResponse, with ok false and a text in error. Time limits are shortened to fractions of a
// second, so the tests need not sit through the real ones.
const nlohmann::ordered_json body = {{"email", "ada@example.com"}};

HttpResponse post(const HttpClient &client, const QString &url)
{
    return QCoro::waitFor(client.postJson(url, body));
}

// A TLS endpoint on loopback whose certificate no one vouches for: self-signed, made fresh.
class SelfSignedEndpoint
{
public:
    // Has the openssl tool write a key and a certificate into the temporary directory, loads both
    // into the server and starts listening. It needs openssl on the search path. A failure on the
    // way ends the test program, since nothing could be tested without the endpoint.
    SelfSignedEndpoint()
    {
        const QString key = m_directory.filePath(QStringLiteral("key.pem"));
        const QString certificate = m_directory.filePath(QStringLiteral("certificate.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), certificate});
        // The wait also fails when openssl is not installed.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            qFatal("openssl cannot make a certificate: %s", openssl.readAllStandardError().constData());

        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        QFile keyFile(key);
        QFile certificateFile(certificate);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
            qFatal("cannot read the certificate");
        // The algorithm must match the kind of key that was requested from openssl above.
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
        configuration.setLocalCertificate(QSslCertificate(&certificateFile));
        // The server asks the client for no certificate; this does not affect how the client
        // checks the server's.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    // A good answer on purpose: a client that accepted the certificate would get
                    // ok, and the test would fail.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\ntrue");
                    socket->disconnectFromHost();
                });
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("the TLS endpoint cannot listen");
    }

    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    QTemporaryDir m_directory;
    QSslServer m_server;
};

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    // Pins the limits of the client that the program itself uses; the other tests set their own or
    // take the defaults.
    void sharedClientWaitsFifteenSecondsToConnectAndAMinuteForData()
    {
        QCOMPARE(HttpUtil::getHttpClient().timeouts().connect, 15s);
        QCOMPARE(HttpUtil::getHttpClient().timeouts().idle, 60s);
    }

    // A service that stops talking ends the request with a message instead of a wait for ever.
    void silentServiceEndsTheRequest_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QByteArray>("sent"); // then silence, the connection held open
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<QString>("error");

        // In the plain rows the connect limit is far too long to strike, so the error can only
        // come from the idle limit of 300 ms, worded as 0.3 seconds.
        QTest::newRow("accepts and never answers") << "http" << QByteArray() << 15000 << 300
                                                   << "nothing was received for 0.3 seconds";
        QTest::newRow("stops in the head") << "http" << QByteArray("HTTP/1.1 200 OK\r\nContent-") << 15000 << 300
                                           << "nothing was received for 0.3 seconds";
        // Three of the ten promised bytes arrive, so the answer has begun but cannot be complete.
        QTest::newRow("stops mid-body") << "http" << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\ntru") << 15000
                                        << 300 << "nothing was received for 0.3 seconds";
        // The limits are swapped here. The TCP connection is made, but the TLS handshake gets no
        // reply, and that still counts as connecting.
        QTest::newRow("TLS never answered") << "https" << QByteArray() << 300 << 60000 << "no connection within 0.3 seconds";
    }

    void silentServiceEndsTheRequest()
    {
        QFETCH(QString, scheme);
        QFETCH(QByteArray, sent);
        QFETCH(int, connectMs);
        QFETCH(int, idleMs);
        QFETCH(QString, error);
        ScriptedHttpEndpoint endpoint;
        endpoint.answerAndHold(sent);
        const HttpClient client(nullptr, HttpTimeouts{std::chrono::milliseconds(connectMs), std::chrono::milliseconds(idleMs)});
        QString url = endpoint.baseUrl() + QStringLiteral("/login");
        // The endpoint speaks plain HTTP only; for the TLS row just the scheme in the address
        // changes.
        url.replace(QLatin1String("http:"), scheme + QLatin1Char(':'));

        const HttpResponse response = post(client, url);

        QVERIFY(!response.ok);
        // Status 0 is expected even where a "200 OK" line had already arrived: a broken-off answer
        // must not pass for a real one.
        QCOMPARE(response.status, 0);
        QCOMPARE(response.error, QStringLiteral("Cannot reach the account service: ") + error);
    }

    // A service that keeps sending, slowly, is not cut off.
    void slowButSteadyAnswerArrives()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n\r\nsteady";
        connect(&server, &QTcpServer::newConnection, &server, [&server, answer] {
            QTcpSocket *socket = server.nextPendingConnection();
            // Seven pieces 120 ms apart: longer in all than the idle time, never silent that long.
            auto *timer = new QTimer(socket);
            // The position is shared through a pointer because the handler captures by value and
            // runs once per piece.
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent] {
                // The answer is 70 bytes, so a piece is 70 / 6 + 1 = 12 bytes and the sixth write
                // brings the last 10, about 720 ms after the connection.
                const qsizetype piece = answer.size() / 6 + 1;
                socket->write(answer.mid(*sent, piece));
                *sent += piece;
                if (*sent >= answer.size())
                    timer->stop();
            });
            timer->start(120);
        });
        // The idle limit of 500 ms is longer than the 120 ms between pieces but shorter than the
        // whole transfer. A limit on the total time would fail here.
        const HttpClient client(nullptr, HttpTimeouts{15s, 500ms});
        const HttpResponse response = post(client, QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
        QVERIFY2(response.ok, qPrintable(response.error));
        QCOMPARE(response.dataText(), QStringLiteral("steady"));
    }

    void refusedCertificateFailsWithAMessage()
    {
        SelfSignedEndpoint endpoint;
        const HttpResponse response = post(HttpClient(), endpoint.baseUrl() + QStringLiteral("/login"));
        QVERIFY(!response.ok);
        // Only the beginning is compared, as the reason after it comes from the TLS library.
        QVERIFY2(response.error.startsWith(
                     QLatin1String("Cannot reach the account service: the server's certificate was refused: ")),
                 qPrintable(response.error));
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
