// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuizmereServer.h"

#include "DemoData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace {

// Builds the storage and the services at start, then routes requests to them by path. Each service
// is made before the HTTP daemon listens, because its threads may call handle() at once. handle()
// wraps dispatch() and turns database errors into 503 answers. laneOf() chooses the thread pool
// from the path alone before any handler runs, so a new route has to be considered both there and
// in dispatch().
const QByteArray imagesPrefix = QByteArrayLiteral("/images/");
const QByteArray syncPushPath = QByteArrayLiteral("/sync/push");
const QByteArray syncPullPath = QByteArrayLiteral("/sync/pull");
const QByteArray syncRemovePath = QByteArrayLiteral("/sync/remove");
const QByteArray credentialExchangePath = QByteArrayLiteral("/credential/exchange");
const QByteArray credentialRevokePath = QByteArrayLiteral("/credential/revoke");

HttpReply methodNotAllowed(const QByteArray &allowed)
{
    // HTTP requires a 405 answer to name the methods the path does accept.
    return HttpReply::error(405).withHeader("Allow", allowed);
}

} // namespace

QuizmereServer::QuizmereServer(const ServerSettings &settings, RequestLog log)
    : m_settings(settings.withDefaults())
    , m_log(std::move(log))
{
}

QuizmereServer::~QuizmereServer()
{
    // Handlers use the services through raw access to this object, so the daemon goes before any
    // member is destroyed, whatever order they are declared in.
    m_http.reset();
}

quint16 QuizmereServer::start()
{
    // Permissions are set only on a directory made here; one that already exists keeps those it
    // has.
    if (!QFileInfo::exists(m_settings.dataDirectory)) {
        // A directory made here holds password hashes: only its owner may look in.
        if (!QDir().mkpath(m_settings.dataDirectory)
            || !QFile::setPermissions(m_settings.dataDirectory,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw std::runtime_error("cannot create the data directory " + m_settings.dataDirectory.toStdString());
    }
    // mkpath() also succeeds when the directory is already there, so a restart passes.
    if (!QDir().mkpath(m_settings.imagesDirectory))
        throw std::runtime_error("cannot create the image directory " + m_settings.imagesDirectory.toStdString());

    // The order matters from here: the accounts and the sync store are built on the opened
    // database, and the sync service on both of them.
    m_store = std::make_unique<AccountStore>(m_settings.database);
    m_store->open();
    AccountService::Options accountOptions;
    accountOptions.rules = m_settings.attemptRules;
    accountOptions.sessionsPerAccount = m_settings.sessionsPerAccount;
    m_accounts = std::make_unique<AccountService>(*m_store, TokenDecoder(m_settings.tokenKey), accountOptions);
    m_images = std::make_unique<ImageStore>(m_settings.imagesDirectory);
    m_syncStore = std::make_unique<RunSyncStore>(*m_store, m_settings.syncLimits);
    m_sync = std::make_unique<RunSyncService>(*m_accounts, *m_syncStore);

    // The demo account goes through the account service, so it can be made only now, and it exists
    // before the first request can arrive.
    if (m_settings.demo)
        DemoData::ensureAccount(*m_accounts);
    // The pictures can be asked for without the demo account. One that cannot be written stops the
    // start, and the message lists all that failed.
    if (m_settings.demo || m_settings.examplePictures) {
        const QStringList failed = DemoData::installPictures(m_settings.imagesDirectory);
        if (!failed.isEmpty())
            throw std::runtime_error("cannot write the demo pictures: " + failed.join(QStringLiteral(", ")).toStdString());
    }

    HttpDaemon::Options options;
    options.address = m_settings.listenAddress;
    options.port = m_settings.port;
    options.reusePort = m_settings.reusePort;
    options.maxConnections = m_settings.maxConnections;
    options.maxConnectionsPerClient = m_settings.maxConnectionsPerClient;
    options.idleSeconds = m_settings.idleSeconds;
    options.requestDeadlineMs = m_settings.requestDeadlineMs;
    // The limit for ordinary paths. The push path below gets the larger of this and its own need:
    // with 1 MiB here and runs of up to 8 MiB, a push may have 8 MiB + 64 KiB.
    options.maxBodyBytes = m_settings.maxBodyBytes;
    // A pushed run may be far larger than any account request.
    options.maxBodyBytesOfPath.insert(syncPushPath, qMax(qint64(m_settings.maxBodyBytes),
                                                         RunSyncService::pushBodyBytes(m_settings.syncLimits)));
    options.workerThreads = m_settings.workerThreads;
    options.fileThreads = m_settings.fileThreads;
    options.trustedProxies = m_settings.trustedProxies;
    // The handler keeps a pointer to this object, which stays valid because the server can be
    // neither copied nor moved and stops the daemon first when it is destroyed.
    m_http = std::make_unique<HttpDaemon>(options, [this](const IncomingRequest &request) { return handle(request); },
                                          &QuizmereServer::laneOf, m_log);
    // The port is stored only once listening has succeeded; until then port() gives 0.
    m_port = m_http->start();
    return m_port;
}

HttpReply QuizmereServer::handle(const IncomingRequest &request)
{
    // Only database errors are turned into an answer here; any other exception passes on to the
    // caller.
    try {
        return dispatch(request);
    } catch (const AccountStore::Error &error) {
        // The database is away or refuses: the client may try again later.
        std::fprintf(stderr, "request failed: %s\n", error.what());
        return HttpReply::error(503);
    }
}

HttpDaemon::Lane QuizmereServer::laneOf(const IncomingRequest &request)
{
    // Neither touches the database nor hashes.
    if (request.path == "/" || request.path.startsWith(imagesPrefix))
        return HttpDaemon::Lane::Files;
    // Unknown paths and wrong methods land here too, since only the path prefix is looked at.
    return HttpDaemon::Lane::Work;
}

HttpReply QuizmereServer::dispatch(const IncomingRequest &request)
{
    // Without a completed account setup there is nothing to route to, and the services below would
    // be null.
    if (!m_accounts)
        return HttpReply::error(503);
    const QByteArray &path = request.path;
    const bool isGet = request.method == "GET";
    const bool isPost = request.method == "POST";

    if (path == "/")
        return isGet ? HttpReply::text(200, "quizmere-server") : methodNotAllowed("GET");
    // The rest of the path is passed on still encoded: "/images/ab/x.png" asks the store for
    // "ab/x.png".
    if (path.startsWith(imagesPrefix))
        return isGet ? m_images->serve(path.mid(imagesPrefix.size()), request) : methodNotAllowed("GET");

    // The path is matched before the method, so a known path with the wrong method gives 405 and
    // an unknown path gives 404.
    if (path == syncPushPath || path == syncPullPath || path == syncRemovePath) {
        if (!isPost)
            return methodNotAllowed("POST");
        if (path == syncPushPath)
            return m_sync->push(request.body, request.cookie);
        if (path == syncPullPath)
            return m_sync->pull(request.body, request.cookie);
        // Whatever passes the condition above and is not push or pull ends here and deletes runs,
        // so a path added to that condition needs its own branch before this line.
        return m_sync->removeAll(request.body, request.cookie);
    }

    if (path == credentialExchangePath || path == credentialRevokePath) {
        if (!isPost)
            return methodNotAllowed("POST");
        return path == credentialExchangePath ? m_accounts->exchangeCredential(request.body, request.client)
                                              : m_accounts->revokeCredential(request.body);
    }

    // This list and the branches below must agree: the last return takes any listed path without a
    // branch of its own as a password change.
    const bool isAccountPath = path == "/login" || path == "/register" || path == "/hasuser" || path == "/modifypwd";
    if (!isAccountPath)
        return HttpReply::error(404);
    if (!isPost)
        return methodNotAllowed("POST");
    if (path == "/login")
        return m_accounts->login(request.body, request.client);
    if (path == "/register")
        return m_accounts->registerAccount(request.body, request.client);
    if (path == "/hasuser")
        return m_accounts->hasUser(request.body, request.client);
    return m_accounts->modifyPwd(request.body, request.cookie);
}
