// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountService.h"
#include "AccountStore.h"
#include "HttpDaemon.h"
#include "ImageStore.h"
#include "RequestLog.h"
#include "RunSyncService.h"
#include "RunSyncStore.h"
#include "ServerSettings.h"

#include <memory>

// The account service and the image server on one port:
//   GET  /                 "quizmere-server" (a liveness answer)
//   POST /login, /register, /hasuser, /modifypwd   (also with leading "//", as the client sends them)
//   GET  /images/unique-code/image-path
//   POST /sync/push, /sync/pull   (RunSyncService: the runs of the signed-in account)
// Every request, answered or not, gets exactly one log line, and paths with doubled slashes
// reach their endpoint. Handlers run on the HTTP layer's threads: the pictures and "/" on its
// file pool, everything else (the account requests: hashing, the database) on its work pool.
class QuizmereServer
{
public:
    explicit QuizmereServer(const ServerSettings &settings, RequestLog log = RequestLog());
    ~QuizmereServer();
    QuizmereServer(const QuizmereServer &) = delete;
    QuizmereServer &operator=(const QuizmereServer &) = delete;

    // Opens the storage, installs the demo data when asked, and listens. Gives the bound port;
    // throws std::runtime_error with a message for the operator when any step fails.
    quint16 start();
    quint16 port() const { return m_port; }
    const ServerSettings &settings() const { return m_settings; }
    // The account database, once started (tests and tools look into its tables).
    AccountStore &store() const { return *m_store; }

private:
    HttpReply handle(const IncomingRequest &request);
    HttpReply dispatch(const IncomingRequest &request);
    static HttpDaemon::Lane laneOf(const IncomingRequest &request);

    ServerSettings m_settings;
    RequestLog m_log;
    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<AccountService> m_accounts;
    std::unique_ptr<ImageStore> m_images;
    std::unique_ptr<RunSyncStore> m_syncStore;
    std::unique_ptr<RunSyncService> m_sync;
    // Last, so that it stops (and its workers finish) before the rest goes.
    std::unique_ptr<HttpDaemon> m_http;
    quint16 m_port = 0;
};
