// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountService.h"
#include "HttpReply.h"
#include "RunSyncStore.h"

#include <QByteArray>

// The sync requests of a signed-in account (the sign-in's session cookie; 401 without one).
// Each acts on the account's own runs only: another account's run codes are simply other keys.
//   POST /sync/push {"runs": [{"code", "version", "base", "deleted", "data"}]}
//     -> 200 {"cursor", "results": [{"code", "status": "stored"|"same"|"conflict", "seq", "version"}]};
//        413 with the reason when a run or the account would pass its limit (nothing stored).
//   POST /sync/pull {"after": cursor, "limit": rows}
//     -> 200 {"changes": [{"code", "version", "seq", "deleted", "data"}], "cursor", "more"}
//   POST /sync/remove {} -> 200 {"removed": runs}: the account's runs leave the server (its
//     computers keep theirs)
// "data" is the client's own text of a run (at most Limits::runBytes bytes of UTF-8); the server
// keeps it as sent. Runs on the work pool (the database).
class RunSyncService
{
public:
    static constexpr int maxRunsPerPush = 1000;
    static constexpr int defaultPageRows = 100;
    static constexpr int maxPageRows = 1000;
    static constexpr qint64 pageBytes = qint64{4} * 1024 * 1024;

    RunSyncService(const AccountService &accounts, RunSyncStore &store);

    HttpReply push(const QByteArray &body, const QByteArray &cookieHeader);
    HttpReply pull(const QByteArray &body, const QByteArray &cookieHeader) const;
    HttpReply removeAll(const QByteArray &body, const QByteArray &cookieHeader);

    // The largest push body the HTTP layer lets in: one run at the limit with its envelope.
    static qint64 pushBodyBytes(const RunSyncStore::Limits &limits);

private:
    const AccountService &m_accounts;
    RunSyncStore &m_store;
};
