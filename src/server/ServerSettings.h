// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AttemptLimiter.h"
#include "DatabaseSettings.h"
#include "RunSyncStore.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Everything a server process needs to start. Empty directories and database name are filled
// from the data directory by withDefaults().
class ServerSettings
{
public:
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 port = 8420;     // 0: any free port (tests)
    QString dataDirectory;   // accounts database (SQLite) lives here
    QString imagesDirectory; // images-dir/unique-code/image-path
    bool demo = false;
    // The example exam's pictures put into the image directory when absent, without the demo
    // account (what the package's service does).
    bool examplePictures = false;
    DatabaseSettings database;
    qsizetype maxBodyBytes = qsizetype{16} * 1024;
    QByteArray tokenKey;     // AES key of the account token, the client's token key setting
    bool reusePort = false;  // several processes listen on one address and share the load
    int workerThreads = 4;   // password hashing and database work
    int fileThreads = 2;     // the pictures, apart from the above
    int sessionsPerAccount = 20; // live sessions of one account; the oldest end first
    int maxConnections = 1000;
    int maxConnectionsPerClient = 64;
    int idleSeconds = 60;           // waiting for the next request
    int requestDeadlineMs = 10000;  // a request's head and body, from its first line
    AttemptLimiter::Rules attemptRules;
    // What one run and one account may keep on the server for sync (the push's body cap
    // follows the run's).
    RunSyncStore::Limits syncLimits;
    // Reverse proxies (address, prefix length) trusted to name the client in X-Forwarded-For.
    QList<QPair<QHostAddress, int>> trustedProxies;

    // The server's own per-user data directory (not the program's).
    static QString defaultDataDirectory();

    ServerSettings withDefaults() const;
};
