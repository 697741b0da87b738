// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include "PostgresInstance.h"

#include "core/app/AppSettings.h"
#include "core/common/Common.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <nlohmann/json.hpp>

// Starts a QuizmereServer inside the test process and sends it requests. Both constructors end in
// the one that takes ServerSettings, which fills in port, data directory, database and token key
// before the server starts. usePostgres() has to come before a fixture is built, because that
// constructor reads the choice. post() and get() go through Qt's network classes and waitFor(),
// while the raw functions write bytes to sockets for tests that need control of the request
// itself. The body and token helpers build the JSON for logging in and registering.
ServerFixture::ServerFixture(bool demo)
    : ServerFixture([demo] {
        ServerSettings settings;
        settings.demo = demo;
        return settings;
    }())
{
}

namespace {

// Shared by the whole process: once set, it holds for every fixture built afterwards.
bool postgresChosen = false;
const QString postgresDatabase = QStringLiteral("quizmere_tests");

} // namespace

bool ServerFixture::usePostgres()
{
    // On failure the flag is left as it was, so a caller can skip its test.
    PostgresInstance *postgres = PostgresInstance::shared();
    if (!postgres || !postgres->createDatabase(postgresDatabase))
        return false;
    postgresChosen = true;
    return true;
}

bool ServerFixture::usesPostgres()
{
    return postgresChosen;
}

ServerFixture::ServerFixture(ServerSettings settings)
{
    settings.port = 0;
    if (settings.dataDirectory.isEmpty())
        settings.dataDirectory = m_environment.path(QStringLiteral("server"));
    if (postgresChosen) {
        PostgresInstance *postgres = PostgresInstance::shared();
        settings.database = postgres->settings(postgresDatabase);
        postgres->execute(postgresDatabase,
                          QStringLiteral("DO $$ BEGIN IF to_regclass('attempts') IS NOT NULL THEN"
                                         " TRUNCATE accounts, sessions, attempts; END IF;"
                                         " IF to_regclass('sync_runs') IS NOT NULL THEN"
                                         " TRUNCATE sync_accounts, sync_runs; END IF;"
                                         " IF to_regclass('sync_credentials') IS NOT NULL THEN"
                                         " TRUNCATE sync_credentials; END IF; END $$"));
    }
    settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
    auto log = m_log;
    m_server = std::make_unique<QuizmereServer>(settings, RequestLog([log](const QString &line) {
                                                    QMutexLocker lock(&log->mutex);
                                                    log->lines.append(line);
                                                }));
    m_server->start();
}

QStringList ServerFixture::logLines() const
{
    QMutexLocker lock(&m_log->mutex);
    // The copy is made before the lock is released, so the caller gets a list that no longer
    // changes.
    return m_log->lines;
}

// Each extra header must end in \r\n, since Content-Length follows directly. The length counts
// bytes: a body of "{}" gives 2.
QByteArray ServerFixture::postRequest(const QByteArray &path, const QByteArray &body, const QByteArray &extraHeaders)
{
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + extraHeaders
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QString ServerFixture::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->port());
}

ServerFixture::Answer ServerFixture::waitFor(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.setCookie = reply->rawHeader("set-cookie").split('\n').value(0);
    answer.contentType = reply->rawHeader("content-type");
    answer.retryAfter = reply->rawHeader("retry-after");
    reply->deleteLater();
    return answer;
}

ServerFixture::Answer ServerFixture::post(const QString &path, const QByteArray &body, const QByteArray &cookie)
{
    return postTo(baseUrl(), path, body, cookie);
}

ServerFixture::Answer ServerFixture::postTo(const QString &baseUrl, const QString &path, const QByteArray &body,
                                            const QByteArray &cookie)
{
    // A manager per request, so no connection is carried over from an earlier post. waitFor() must
    // return before it goes out of scope, because the manager owns the reply.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Manual keeps the cookie jar out in both directions, so the cookie argument is the only one
    // sent.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    return waitFor(manager.post(request, body));
}

ServerFixture::Answer ServerFixture::get(const QString &path)
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    return waitFor(m_manager.get(request));
}

ServerFixture::Answer ServerFixture::raw(const QByteArray &request)
{
    return rawFrom(QHostAddress::LocalHost, request);
}

ServerFixture::Answer ServerFixture::rawFrom(const QHostAddress &client, const QByteArray &request)
{
    QTcpSocket socket;
    if (client != QHostAddress(QHostAddress::LocalHost))
        socket.bind(client, 0);
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QByteArray received;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        // One answer is enough: stop once its head and declared body are in.
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        static const QRegularExpression lengthHeader(QStringLiteral("(?i)\\r\\ncontent-length: *(\\d+)"));
        const auto match = lengthHeader.match(QString::fromLatin1(received.left(headEnd)));
        if (match.hasMatch() && received.size() - headEnd - 4 >= match.captured(1).toLongLong())
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    received += socket.readAll();

    Answer answer;
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || headEnd < 0)
        return answer;
    answer.status = received.mid(9, 3).toInt();
    answer.body = received.mid(headEnd + 4);
    for (const QByteArray &line : received.left(headEnd).split('\n')) {
        if (line.toLower().startsWith("retry-after:"))
            answer.retryAfter = line.mid(12).trimmed();
    }
    return answer;
}

QList<int> ServerFixture::rawAtOnce(const QList<QByteArray> &requests)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QList<QByteArray> received(requests.size());
    QList<int> statuses(requests.size(), 0);
    // Counts the requests not yet settled. A socket lowers it once, on its status line or on a
    // disconnect before that; the check for status 0 prevents a second decrement when an answered
    // connection closes.
    int open = int(requests.size());
    // Declared last and so destroyed first, which drops the connections below before the sockets
    // and lists they use go away.
    QEventLoop loop;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        auto &socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
        // The lambdas keep this pointer, not the reference: the vector may move its unique_ptrs as
        // it grows, but the sockets stay where they are.
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QTcpSocket::readyRead, &loop, [&, raw, i] {
            received[i] += raw->readAll();
            if (statuses[i] == 0 && received[i].startsWith("HTTP/1.1 ") && received[i].size() >= 12) {
                statuses[i] = received[i].mid(9, 3).toInt();
                if (--open == 0)
                    loop.quit();
            }
        });
        QObject::connect(raw, &QTcpSocket::disconnected, &loop, [&, i] {
            if (statuses[i] == 0 && --open == 0)
                loop.quit();
        });
        raw->connectToHost(QHostAddress::LocalHost, m_server->port());
    }
    // Connected first, then every request written in one pass.
    for (auto &socket : sockets)
        socket->waitForConnected(10000);
    for (qsizetype i = 0; i < requests.size(); ++i)
        sockets[size_t(i)]->write(requests[i]);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // Skipped when nothing is left to wait for, as with an empty list; quit() before exec() has no
    // effect, so the loop would run until the timer. Requests without an answer keep status 0 at
    // their own index.
    if (open > 0)
        loop.exec();
    return statuses;
}

QString ServerFixture::plainToken(const QString &password)
{
    // Base64 of the UTF-8 bytes, so "abc" becomes "YWJj".
    return QString::fromLatin1(password.toUtf8().toBase64());
}

QString ServerFixture::encodedToken(const QString &password)
{
    return Common::EncodeToken(plainToken(password));
}

QByteArray ServerFixture::loginBody(const QString &email, const QString &password)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    // Login sends the token after Common::EncodeToken(), whereas registerBody() sends the plain
    // Base64 form; the two are not interchangeable.
    body["token"] = encodedToken(password).toStdString();
    return QByteArray::fromStdString(body.dump());
}

QByteArray ServerFixture::registerBody(const QString &email, const QString &name, const QString &password)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["name"] = name.toStdString();
    body["token"] = plainToken(password).toStdString();
    return QByteArray::fromStdString(body.dump());
}

QByteArray ServerFixture::registerAccount(const QString &email, const QString &password)
{
    const Answer answer = post(QStringLiteral("//register"), registerBody(email, QStringLiteral("Tester"), password));
    // A warning rather than a failure, so the test goes on and its own checks decide. The result
    // is the whole first Set-Cookie value, attributes included, or empty if there was none.
    if (answer.status != 200)
        qWarning("registration of a test account failed with status %d", answer.status);
    return answer.setCookie;
}
