// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpDaemon.h"

#include "ClientKey.h"
#include "FileBody.h"
#include "ForwardedFor.h"
#include "RequestTarget.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <microhttpd.h>

// One request of a connection, from its request line to its end.
struct HttpDaemon::Exchange
{
    ConnectionWatch::Entry *connection = nullptr;
    QByteArray target; // as sent
    IncomingRequest request;
    QElapsedTimer timer;
    bool started = false;
    bool bodyTooLarge = false;
    qint64 maxBodyBytes = 0; // of this request's path
    bool logged = false;
    std::optional<HttpReply> reply; // set by a worker thread before the connection resumes
};

namespace {

// Descriptors the process keeps for itself beside the connections (listening socket, epoll,
// database, files being served).
constexpr int reservedDescriptors = 64;
// A file is read into the library's buffer in blocks of this size.
constexpr size_t fileBlockBytes = 64 * 1024;
// An oversized body up to this size is read (and dropped) before the 413 goes out.
constexpr qint64 maxDiscardedBodyBytes = qint64{1024} * 1024;

// An IPv4 address mapped into IPv6 (a peer on a dual-stack socket) as itself.
QHostAddress plain(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

QHostAddress peerAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    return plain(QHostAddress(info->client_addr));
}

// The value of the last X-Forwarded-For header, or nothing when there is none.
std::optional<QByteArray> lastForwardedFor(MHD_Connection *connection)
{
    std::optional<QByteArray> last;
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void *found, MHD_ValueKind, const char *key, const char *value) {
            if (qstricmp(key, "X-Forwarded-For") == 0)
                *static_cast<std::optional<QByteArray> *>(found) = QByteArray(value ? value : "");
            return MHD_YES;
        },
        &last);
    return last;
}

ConnectionWatch::Entry *watchEntry(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<ConnectionWatch::Entry *>(info->socket_context) : nullptr;
}

QByteArray header(MHD_Connection *connection, const char *name)
{
    return QByteArray(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name));
}

// Bytes the peer has sent on a socket so far.
quint64 bytesReceived(int socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (socket < 0 || getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
        || size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_received;
}

// True when the head carries Content-Length more than once with different values: the peers
// in front of this server might each read another length and another next request.
bool conflictingLengths(MHD_Connection *connection)
{
    QList<QByteArray> lengths;
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void *found, MHD_ValueKind, const char *key, const char *value) {
            if (qstricmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
                static_cast<QList<QByteArray> *>(found)->append(QByteArray(value).trimmed());
            return MHD_YES;
        },
        &lengths);
    for (const QByteArray &length : lengths) {
        if (length != lengths.constFirst())
            return true;
    }
    return false;
}

std::optional<qint64> declaredLength(MHD_Connection *connection)
{
    const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const qint64 length = QByteArray(value).trimmed().toLongLong(&ok);
    // The library has refused malformed lengths already; a huge one reads as "too large".
    return ok ? length : std::numeric_limits<qint64>::max();
}

} // namespace

struct HttpDaemon::Callbacks
{
    static void *onRequestLine(void *self, const char *uri, MHD_Connection *connection)
    {
        auto *exchange = new Exchange;
        exchange->timer.start();
        exchange->target = QByteArray(uri);
        exchange->connection = watchEntry(connection);
        if (exchange->connection) {
            // A request left by a connection that ended before its head was complete.
            delete static_cast<Exchange *>(exchange->connection->exchange);
            exchange->connection->exchange = exchange;
            exchange->connection->sawRequestLine = true;
            ConnectionWatch::enter(exchange->connection, ConnectionWatch::Phase::Receiving);
        }
        Q_UNUSED(self);
        return exchange;
    }

    static MHD_Result onAccess(void *self, MHD_Connection *connection, const char *, const char *method,
                               const char *, const char *uploadData, size_t *uploadDataSize, void **context)
    {
        auto *daemon = static_cast<HttpDaemon *>(self);
        auto *exchange = static_cast<Exchange *>(*context);
        if (!exchange) {
            exchange = static_cast<Exchange *>(onRequestLine(self, "", connection));
            *context = exchange;
        }
        if (exchange->reply) // back from a worker
            return daemon->answer(connection, *exchange, *exchange->reply) ? MHD_YES : MHD_NO;
        if (!exchange->started)
            return daemon->begin(connection, *exchange, method) ? MHD_YES : MHD_NO;
        if (*uploadDataSize > 0) {
            const qint64 room = exchange->maxBodyBytes - exchange->request.body.size();
            if (exchange->bodyTooLarge || qint64(*uploadDataSize) > room)
                exchange->bodyTooLarge = true;
            else
                exchange->request.body.append(uploadData, qsizetype(*uploadDataSize));
            *uploadDataSize = 0;
            return MHD_YES;
        }
        return daemon->finish(connection, *exchange) ? MHD_YES : MHD_NO;
    }

    static void onCompleted(void *self, MHD_Connection *connection, void **context,
                            MHD_RequestTerminationCode termination)
    {
        auto *daemon = static_cast<HttpDaemon *>(self);
        auto *exchange = static_cast<Exchange *>(*context);
        if (!exchange)
            return;
        if (!exchange->logged && termination != MHD_REQUEST_TERMINATED_COMPLETED_OK)
            daemon->logCutOff(connection, *exchange, exchange->connection && exchange->connection->timedOut);
        if (exchange->connection) {
            exchange->connection->exchange = nullptr;
            ConnectionWatch::enter(exchange->connection, ConnectionWatch::Phase::Idle);
        }
        delete exchange;
        *context = nullptr;
    }

    static void onConnection(void *self, MHD_Connection *connection, void **socketContext,
                             MHD_ConnectionNotificationCode change)
    {
        auto *daemon = static_cast<HttpDaemon *>(self);
        if (change == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            auto *entry = daemon->m_watch->add(info ? info->connect_fd : -1);
            daemon->opened(entry, connection);
            *socketContext = entry;
            return;
        }
        auto *entry = static_cast<ConnectionWatch::Entry *>(*socketContext);
        if (!entry)
            return;
        daemon->closed(entry);
        // A request the handler never saw: its head was refused by the library, or cut off.
        if (auto *exchange = static_cast<Exchange *>(entry->exchange)) {
            daemon->logCutOff(connection, *exchange, entry->timedOut);
            delete exchange;
        } else if (!entry->sawRequestLine && !entry->timedOut && bytesReceived(entry->socket) > 0) {
            // Bytes came but no request line the library took: it refused the line itself, or
            // could not read one at all and closed without an answer.
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
            daemon->m_log.record("-", "-", info && info->http_status ? int(info->http_status) : 400, 0);
        }
        daemon->m_watch->remove(entry);
        *socketContext = nullptr;
    }

    static MHD_Result onAccept(void *self, const sockaddr *address, socklen_t)
    {
        return static_cast<HttpDaemon *>(self)->admits(plain(QHostAddress(address))) ? MHD_YES : MHD_NO;
    }

    static size_t keepEscaped(void *, MHD_Connection *, char *text)
    {
        // Paths are routed and logged in their encoded form; nothing is decoded in place.
        return std::strlen(text);
    }

    static void onLibraryMessage(void *self, const char *format, va_list arguments)
    {
        auto *daemon = static_cast<HttpDaemon *>(self);
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        std::lock_guard lock(daemon->m_messageMutex);
        daemon->m_lastMessage = QByteArray(text).trimmed();
    }
};

HttpDaemon::HttpDaemon(Options options, Handler handler, LaneOf laneOf, RequestLog log)
    : m_options(std::move(options))
    , m_handler(std::move(handler))
    , m_laneOf(std::move(laneOf))
    , m_log(std::move(log))
{
    m_pool.setMaxThreadCount(qMax(1, m_options.workerThreads));
    m_pool.setExpiryTimeout(-1); // each worker keeps its database connection
    m_filePool.setMaxThreadCount(qMax(1, m_options.fileThreads));
    m_filePool.setExpiryTimeout(-1); // ready for the next picture, however long the pause
}

HttpDaemon::~HttpDaemon()
{
    m_stopping = true;
    if (m_daemon)
        MHD_quiesce_daemon(m_daemon);
    // Every suspended connection is resumed by its worker before the library stops.
    m_pool.waitForDone();
    m_filePool.waitForDone();
    if (m_daemon)
        MHD_stop_daemon(m_daemon);
}

int HttpDaemon::effectiveConnectionLimit() const
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return m_options.maxConnections;
    const auto available = qint64(limit.rlim_cur) - reservedDescriptors;
    return int(std::clamp<qint64>(available, 1, m_options.maxConnections));
}

quint16 HttpDaemon::start()
{
    m_watch = std::make_unique<ConnectionWatch>(std::chrono::seconds(m_options.idleSeconds),
                                                std::chrono::milliseconds(m_options.requestDeadlineMs));
    sockaddr_storage address{};
    unsigned int flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (m_options.address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *ipv6 = reinterpret_cast<sockaddr_in6 *>(&address);
        ipv6->sin6_family = AF_INET6;
        ipv6->sin6_port = htons(m_options.port);
        const Q_IPV6ADDR bytes = m_options.address.toIPv6Address();
        std::memcpy(&ipv6->sin6_addr, &bytes, sizeof bytes);
        flags |= MHD_USE_IPv6;
        if (m_options.address == QHostAddress(QHostAddress::AnyIPv6))
            flags |= MHD_USE_DUAL_STACK;
    } else {
        auto *ipv4 = reinterpret_cast<sockaddr_in *>(&address);
        ipv4->sin_family = AF_INET;
        ipv4->sin_port = htons(m_options.port);
        ipv4->sin_addr.s_addr = htonl(m_options.address.toIPv4Address());
    }

    m_daemon = MHD_start_daemon(
        flags, m_options.port, &Callbacks::onAccept, this, &Callbacks::onAccess, this,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr *>(&address),
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::onRequestLine, this,
        MHD_OPTION_UNESCAPE_CALLBACK, &Callbacks::keepEscaped, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::onCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::onConnection, this,
        MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::onLibraryMessage, this,
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned int>(effectiveConnectionLimit()),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned int>(qMax(1, m_options.idleSeconds)),
        // The head of a request must fit in this (the rest is the library's buffers).
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(32 * 1024),
        MHD_OPTION_LISTENING_ADDRESS_REUSE, static_cast<unsigned int>(m_options.reusePort ? 1 : 0),
        MHD_OPTION_END);
    if (!m_daemon) {
        std::lock_guard lock(m_messageMutex);
        throw std::runtime_error("cannot listen on " + m_options.address.toString().toStdString() + " port "
                                 + std::to_string(m_options.port) + ": "
                                 + (m_lastMessage.isEmpty() ? std::string("refused") : m_lastMessage.toStdString()));
    }
    const MHD_DaemonInfo *info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : m_options.port;
}

bool HttpDaemon::isTrustedProxy(const QHostAddress &peer) const
{
    for (const auto &[network, prefix] : m_options.trustedProxies) {
        if (peer.isInSubnet(network, prefix))
            return true;
    }
    return false;
}

std::optional<QString> HttpDaemon::clientOf(MHD_Connection *connection) const
{
    const QHostAddress peer = peerAddress(connection);
    if (!isTrustedProxy(peer))
        return peer.toString();
    const std::optional<QByteArray> header = lastForwardedFor(connection);
    if (!header) // the proxy's own request
        return peer.toString();
    const QByteArray entry = ForwardedFor::lastEntry(*header);
    if (const auto forwarded = ForwardedFor::parseEntry(entry))
        return forwarded->toString();
    // Never counted as the proxy: every client it cannot name would share one count.
    m_log.note(QStringLiteral("X-Forwarded-For from %1 names no client address: \"%2\"")
                   .arg(peer.toString(), RequestLog::printablePath(entry.left(64))));
    return std::nullopt;
}

// Runs on the library's thread, as do opened() and closed(): a connection is counted from its
// start to its end, and the next one is judged on that count.
bool HttpDaemon::admits(const QHostAddress &peer)
{
    if (m_options.maxConnectionsPerClient <= 0 || isTrustedProxy(peer))
        return true;
    std::lock_guard lock(m_countMutex);
    return m_connectionsPerClient.value(ClientKey::of(peer)) < m_options.maxConnectionsPerClient;
}

void HttpDaemon::opened(ConnectionWatch::Entry *entry, MHD_Connection *connection)
{
    const QHostAddress peer = peerAddress(connection);
    if (m_options.maxConnectionsPerClient <= 0 || isTrustedProxy(peer))
        return;
    entry->clientKey = ClientKey::of(peer);
    std::lock_guard lock(m_countMutex);
    ++m_connectionsPerClient[entry->clientKey];
}

void HttpDaemon::closed(ConnectionWatch::Entry *entry)
{
    if (entry->clientKey.isEmpty())
        return;
    std::lock_guard lock(m_countMutex);
    if (--m_connectionsPerClient[entry->clientKey] <= 0)
        m_connectionsPerClient.remove(entry->clientKey);
}

bool HttpDaemon::begin(MHD_Connection *connection, Exchange &exchange, const char *method)
{
    exchange.started = true;
    exchange.request.method = QByteArray(method);
    exchange.request.path = RequestTarget::routedPath(exchange.target);
    exchange.maxBodyBytes = m_options.maxBodyBytesOfPath.value(exchange.request.path, m_options.maxBodyBytes);
    // No client of this server sends a chunked body; its size would be known only at its end.
    if (!header(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING).isEmpty())
        return answer(connection, exchange, HttpReply::error(411));
    if (conflictingLengths(connection))
        return answer(connection, exchange, HttpReply::error(400));
    const auto length = declaredLength(connection);
    if (length && *length > exchange.maxBodyBytes) {
        // Refused before a byte of the body is kept. A body of moderate size is read and thrown
        // away first: closing on unread bytes resets the connection, and the client would lose
        // the answer. A larger one, or one the client waits to be asked for, is answered at once.
        const bool waitsToBeAsked = header(connection, MHD_HTTP_HEADER_EXPECT).contains("100-continue");
        if (*length > maxDiscardedBodyBytes || waitsToBeAsked)
            return answer(connection, exchange, HttpReply::error(413));
        exchange.bodyTooLarge = true;
    }
    return true;
}

bool HttpDaemon::finish(MHD_Connection *connection, Exchange &exchange)
{
    ConnectionWatch::enter(exchange.connection, ConnectionWatch::Phase::Answering);
    if (exchange.bodyTooLarge)
        return answer(connection, exchange, HttpReply::error(413));
    if (m_stopping)
        return answer(connection, exchange, HttpReply::error(503));
    exchange.request.cookie = header(connection, MHD_HTTP_HEADER_COOKIE);
    exchange.request.ifNoneMatch = header(connection, MHD_HTTP_HEADER_IF_NONE_MATCH);
    exchange.request.ifModifiedSince = header(connection, MHD_HTTP_HEADER_IF_MODIFIED_SINCE);
    exchange.request.range = header(connection, MHD_HTTP_HEADER_RANGE);
    exchange.request.ifRange = header(connection, MHD_HTTP_HEADER_IF_RANGE);
    const std::optional<QString> client = clientOf(connection);
    if (!client)
        return answer(connection, exchange, HttpReply::error(400));
    exchange.request.client = *client;

    MHD_suspend_connection(connection);
    Exchange *pending = &exchange;
    QThreadPool &pool = m_laneOf && m_laneOf(exchange.request) == Lane::Files ? m_filePool : m_pool;
    pool.start([this, connection, pending] {
        pending->reply = runHandler(pending->request);
        MHD_resume_connection(connection);
    });
    return true;
}

HttpReply HttpDaemon::runHandler(const IncomingRequest &request) const
{
    try {
        return m_handler(request);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "request failed: %s\n", error.what());
        return HttpReply::error(500);
    }
}

bool HttpDaemon::answer(MHD_Connection *connection, Exchange &exchange, const HttpReply &reply)
{
    // The body stays in its QByteArray until the library has sent it.
    auto *body = new QByteArray(reply.body);
    MHD_Response *response = nullptr;
    if (reply.file) {
        // Read from the file as the socket takes it. A read that fails (the file is no longer
        // the version described) makes the library close the connection.
        delete body;
        auto *file = new std::shared_ptr<FileBody>(reply.file);
        response = MHD_create_response_from_callback(
            uint64_t(reply.file->length()), fileBlockBytes,
            [](void *source, uint64_t position, char *buffer, size_t room) -> ssize_t {
                const qint64 got = (*static_cast<std::shared_ptr<FileBody> *>(source))->read(qint64(position), buffer, qint64(room));
                return got < 0 ? ssize_t(MHD_CONTENT_READER_END_WITH_ERROR) : ssize_t(got);
            },
            file, [](void *source) { delete static_cast<std::shared_ptr<FileBody> *>(source); });
        if (!response) {
            delete file;
            return false;
        }
    } else {
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            size_t(body->size()), body->data(), [](void *bytes) { delete static_cast<QByteArray *>(bytes); }, body);
        if (!response) {
            delete body;
            return false;
        }
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.constData());
    for (const auto &[name, value] : reply.headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    m_log.record(exchange.request.method, exchange.request.path, reply.status, exchange.timer.nsecsElapsed() / 1000);
    exchange.logged = true;
    const MHD_Result queued = MHD_queue_response(connection, unsigned(reply.status), response);
    MHD_destroy_response(response);
    return queued == MHD_YES;
}

void HttpDaemon::logCutOff(MHD_Connection *connection, Exchange &exchange, bool timedOut)
{
    if (exchange.logged)
        return;
    int status = 0;
    if (timedOut) {
        status = 408;
    } else if (const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS)) {
        status = int(info->http_status);
    }
    if (status == 0)
        return; // the client went away
    exchange.logged = true;
    const QByteArray method = exchange.request.method.isEmpty() ? QByteArrayLiteral("-") : exchange.request.method;
    const QByteArray path = exchange.started ? exchange.request.path : RequestTarget::routedPath(exchange.target);
    m_log.record(method, path.isEmpty() ? QByteArrayLiteral("-") : path, status, exchange.timer.nsecsElapsed() / 1000);
}
