// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/QuizmereServer.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QStringList>

#include <memory>

// A QuizmereServer on a free loopback port with its data in the test's temporary directory,
// and small blocking HTTP helpers (the event loop runs while they wait).
class ServerFixture
{
public:
    struct Answer
    {
        int status = 0;       // 0: no HTTP answer (connection closed or failed)
        QByteArray body;
        QByteArray setCookie; // the first Set-Cookie value
        QByteArray contentType;
        QByteArray retryAfter;
    };

    explicit ServerFixture(bool demo = false);
    // A server with these settings (port, data directory, token key and, under usePostgres(),
    // the database are filled in).
    explicit ServerFixture(ServerSettings settings);

    // From now on fixtures of this test program keep their accounts in the test's own
    // PostgreSQL (emptied for each fixture). False when PostgreSQL cannot run here.
    static bool usePostgres();
    static bool usesPostgres();

    QuizmereServer &server() { return *m_server; }
    QString imagesDirectory() const { return m_server->settings().imagesDirectory; }
    QString baseUrl() const;
    // The log is written by the server's threads.
    QStringList logLines() const;

    // POST with a JSON body, manual cookie handling as the program does: the Cookie header is
    // sent only when cookie is not empty, nothing is stored.
    Answer post(const QString &path, const QByteArray &body, const QByteArray &cookie = {});
    Answer get(const QString &path);
    // Exactly these bytes on a fresh connection; the answer as far as it is parsed.
    Answer raw(const QByteArray &request);
    // The same from another local client address (any of 127.0.0.0/8).
    Answer rawFrom(const QHostAddress &client, const QByteArray &request);

    // Each request on its own connection, all sent at once; the status of each answer (0: none)
    // in the order of the requests.
    QList<int> rawAtOnce(const QList<QByteArray> &requests);

    // The token forms of the account client.
    static QString plainToken(const QString &password);
    static QString encodedToken(const QString &password);
    static QByteArray loginBody(const QString &email, const QString &password);
    static QByteArray registerBody(const QString &email, const QString &name, const QString &password);

    // Registers an account and gives its session cookie.
    QByteArray registerAccount(const QString &email, const QString &password);

    static Answer waitFor(class QNetworkReply *reply);

    // A whole POST request with a JSON body, for raw().
    static QByteArray postRequest(const QByteArray &path, const QByteArray &body, const QByteArray &extraHeaders = {});
    // POST to any server, as post() does.
    static Answer postTo(const QString &baseUrl, const QString &path, const QByteArray &body, const QByteArray &cookie = {});

private:
    struct Log
    {
        QMutex mutex;
        QStringList lines;
    };

    TestEnvironment m_environment;
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
    std::unique_ptr<QuizmereServer> m_server;
    QNetworkAccessManager m_manager;
};
