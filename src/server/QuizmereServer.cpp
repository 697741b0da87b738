#include "QuizmereServer.h"

#include "ConnectionTap.h"
#include "DemoData.h"
#include "TappedTcpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpSocket>

#include <cstdio>
#include <stdexcept>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArrayLiteral("UNKNOWN");
}

// The encoded path of a request target, with any run of leading slashes made one.
QByteArray routedPath(const QByteArray &target)
{
    QByteArray path = target;
    if (path.startsWith("http://") || path.startsWith("https://"))
        path = QUrl::fromEncoded(path).path(QUrl::FullyEncoded).toUtf8();
    const qsizetype end = path.indexOf('?') >= 0 ? path.indexOf('?') : path.indexOf('#');
    if (end >= 0)
        path.truncate(end);
    qsizetype slashes = 0;
    while (slashes < path.size() && path[slashes] == '/')
        ++slashes;
    return slashes > 1 ? path.mid(slashes - 1) : path;
}

const QByteArray imagesPrefix = QByteArrayLiteral("/images/");

} // namespace

QuizmereServer::QuizmereServer(ServerSettings settings, RequestLog log, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_settings(settings.withDefaults())
    , m_log(std::move(log))
{
}

QuizmereServer::~QuizmereServer() = default;

quint16 QuizmereServer::start()
{
    if (!QFileInfo::exists(m_settings.dataDirectory)) {
        // A directory made here holds password hashes: only its owner may look in.
        if (!QDir().mkpath(m_settings.dataDirectory)
            || !QFile::setPermissions(m_settings.dataDirectory,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw std::runtime_error("cannot create the data directory " + m_settings.dataDirectory.toStdString());
    }
    if (!QDir().mkpath(m_settings.imagesDirectory))
        throw std::runtime_error("cannot create the image directory " + m_settings.imagesDirectory.toStdString());

    m_store = std::make_unique<AccountStore>(m_settings.database);
    m_store->open();
    m_accounts = std::make_unique<AccountService>(*m_store, TokenDecoder(m_settings.tokenKey));
    m_images = std::make_unique<ImageStore>(m_settings.imagesDirectory);

    if (m_settings.demo) {
        DemoData::ensureAccount(*m_accounts);
        const QStringList failed = DemoData::installPictures(m_settings.imagesDirectory);
        if (!failed.isEmpty())
            throw std::runtime_error("cannot write the demo pictures: " + failed.join(QStringLiteral(", ")).toStdString());
    }

    RequestFramer::Limits limits;
    limits.maxBodyBytes = qMax<qint64>(limits.maxBodyBytes, m_settings.maxBodyBytes);
    auto *tcpServer = new TappedTcpServer(limits, m_log, this);
    if (!tcpServer->listen(m_settings.listenAddress, m_settings.port)) {
        const std::string reason = tcpServer->errorString().toStdString();
        delete tcpServer;
        throw std::runtime_error("cannot listen on " + m_settings.listenAddress.toString().toStdString() + " port "
                                 + std::to_string(m_settings.port) + ": " + reason);
    }
    bind(tcpServer);
    m_port = tcpServer->serverPort();
    return m_port;
}

bool QuizmereServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QElapsedTimer timer;
    timer.start();
    ConnectionTap *tap = ConnectionTap::of(socket);
    if (tap && tap->refused())
        return true; // already answered and closing
    const auto target = tap ? tap->takeTarget() : std::nullopt;
    const QByteArray path = routedPath(target ? *target : request.url().path(QUrl::FullyEncoded).toUtf8());
    HttpReply reply;
    try {
        reply = dispatch(request, path);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "request failed: %s\n", error.what());
        reply = HttpReply::error(500);
    }
    respond(socket, reply);
    m_log.record(methodName(request.method()), path, reply.status, timer.nsecsElapsed() / 1000);
    return true;
}

void QuizmereServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Q_UNUSED(request);
    respond(socket, HttpReply::error(404));
}

HttpReply QuizmereServer::dispatch(const QHttpServerRequest &request, const QByteArray &path)
{
    if (!m_accounts)
        return HttpReply::error(503);
    if (request.body().size() > m_settings.maxBodyBytes)
        return HttpReply::error(413);

    const auto method = request.method();
    const bool isGet = method == QHttpServerRequest::Method::Get;
    const bool isPost = method == QHttpServerRequest::Method::Post;

    if (path == "/")
        return isGet ? HttpReply::text(200, "quizmere-server") : HttpReply::error(405);
    if (path.startsWith(imagesPrefix))
        return isGet ? m_images->serve(path.mid(imagesPrefix.size())) : HttpReply::error(405);

    const bool isAccountPath = path == "/login" || path == "/register" || path == "/hasuser" || path == "/modifypwd";
    if (!isAccountPath)
        return HttpReply::error(404);
    if (!isPost)
        return HttpReply::error(405);
    if (path == "/login")
        return m_accounts->login(request.body());
    if (path == "/register")
        return m_accounts->registerAccount(request.body());
    if (path == "/hasuser")
        return m_accounts->hasUser(request.body());
    return m_accounts->modifyPwd(request.body(), request.value("cookie"));
}

void QuizmereServer::respond(QTcpSocket *socket, const HttpReply &reply)
{
    // One write of the whole message rather than QHttpServerResponder's many small ones.
    socket->write(reply.message());
}
