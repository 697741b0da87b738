// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/SyncChange.h"

#include "core/net/HttpTimeouts.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

// The sync requests of the account service (/sync/push, /sync/pull, /sync/remove) with the sign-in's
// session cookie, on HttpTransfer: the thread's event loop runs while an answer is awaited.
// Never throws; a failure says what kind it is.
class RunSyncClient
{
public:
    enum class Failure {
        None,
        Offline,   // no answer, or the service could not store (5xx): try again later
        SignedOut, // 401: the session ended
        Refused,   // 413 or 400: the reason is in `reason`
    };

    struct Outgoing
    {
        QString code;
        QString version;
        QString base;
        bool deleted = false;
        QByteArray data;
    };
    struct Result
    {
        QString code;
        QString status; // "stored", "same" or "conflict"
        qint64 seq = 0;
        QString version;
    };
    struct Pushed
    {
        Failure failure = Failure::None;
        QString reason;
        QList<Result> results;
    };
    using Change = SyncChange;
    struct Page
    {
        Failure failure = Failure::None;
        QString reason;
        QList<Change> changes;
        qint64 cursor = 0;
        bool more = false;
    };

    struct Removed
    {
        Failure failure = Failure::None;
        QString reason;
        qint64 runs = 0; // how many runs the server held
    };

    static const QString pushPath;
    static const QString pullPath;
    static const QString removePath;

    // `cookie` is the value of the Cookie header (the session).
    RunSyncClient(QString baseUrl, QByteArray cookie, HttpTimeouts timeouts = {});

    QCoro::Task<Pushed> push(QList<Outgoing> runs) const;
    QCoro::Task<Page> pull(qint64 after, int limit) const;
    // The account's runs leave the server; the computers keep theirs.
    QCoro::Task<Removed> removeAll() const;

private:
    QString m_baseUrl;
    QByteArray m_cookie;
    HttpTimeouts m_timeouts;
};
