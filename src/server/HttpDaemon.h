// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConnectionWatch.h"
#include "HttpReply.h"
#include "IncomingRequest.h"
#include "RequestLog.h"

#include <QHostAddress>
#include <QHash>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct MHD_Connection;
struct MHD_Daemon;

// The HTTP side of the server, on libmicrohttpd: one thread reads and writes every connection,
// two pools of threads run the handler, so a slow answer never holds up the other connections:
// the work pool for what may hash a password or wait for the database, the file pool for what
// only looks at files, so that a picture never waits behind a crowd signing in. The handler's
// caller says which lane each request takes. Each request gets exactly one answer and, when
// answered or cut off, one log line. Behind a trusted reverse proxy the client is the one the
// proxy names last in X-Forwarded-For (ForwardedFor); an entry that names no address is
// noted in the log and answered 400. Anyone else's header is ignored.
class HttpDaemon
{
public:
    struct Options
    {
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 0;
        bool reusePort = false;           // several processes may listen on one address
        int maxConnections = 1000;        // also kept below the process's descriptor limit
        int maxConnectionsPerClient = 64; // per ClientKey (an IPv6 peer by its /64); proxies below are free of it
        // Peers (address, prefix length) whose X-Forwarded-For names the client: a reverse proxy.
        QList<QPair<QHostAddress, int>> trustedProxies;
        int idleSeconds = 60;             // waiting for a request, or no progress at all
        int requestDeadlineMs = 10000;    // from the request line to the end of the body
        qint64 maxBodyBytes = qint64{16} * 1024;
        // Paths (as routed) whose bodies may be larger than maxBodyBytes, with their own cap.
        QHash<QByteArray, qint64> maxBodyBytesOfPath;
        int workerThreads = 4;            // the work pool
        int fileThreads = 2;              // the file pool
    };

    enum class Lane { Work, Files };

    using Handler = std::function<HttpReply(const IncomingRequest &)>;
    // Decides from the method and the path alone, on the library's thread: keep it cheap.
    using LaneOf = std::function<Lane(const IncomingRequest &)>;

    HttpDaemon(Options options, Handler handler, LaneOf laneOf, RequestLog log);
    ~HttpDaemon();
    HttpDaemon(const HttpDaemon &) = delete;
    HttpDaemon &operator=(const HttpDaemon &) = delete;

    // Listens; gives the bound port. Throws std::runtime_error with the reason.
    quint16 start();

private:
    struct Exchange;
    struct Callbacks; // the library's callbacks, with its types, in the .cpp
    friend struct Callbacks;

    bool begin(MHD_Connection *connection, Exchange &exchange, const char *method);
    bool finish(MHD_Connection *connection, Exchange &exchange);
    bool answer(MHD_Connection *connection, Exchange &exchange, const HttpReply &reply);
    void logCutOff(MHD_Connection *connection, Exchange &exchange, bool timedOut);
    HttpReply runHandler(const IncomingRequest &request) const;
    int effectiveConnectionLimit() const;
    bool isTrustedProxy(const QHostAddress &peer) const;
    // The client's address; nothing when a trusted proxy named it in a form that cannot be read.
    std::optional<QString> clientOf(MHD_Connection *connection) const;
    bool admits(const QHostAddress &peer);
    void opened(ConnectionWatch::Entry *entry, MHD_Connection *connection);
    void closed(ConnectionWatch::Entry *entry);

    Options m_options;
    Handler m_handler;
    LaneOf m_laneOf;
    RequestLog m_log;
    std::unique_ptr<ConnectionWatch> m_watch;
    QThreadPool m_pool;
    QThreadPool m_filePool;
    MHD_Daemon *m_daemon = nullptr;
    std::atomic<bool> m_stopping{false};
    std::mutex m_countMutex;
    QHash<QString, int> m_connectionsPerClient; // by ClientKey, without trusted proxies
    std::mutex m_messageMutex;
    QByteArray m_lastMessage;
};
