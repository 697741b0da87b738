// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/SyncChange.h"

#include "AccountStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The runs an account carries between its computers, in the account database's sync tables.
// Each run code keeps its latest version; a deletion is a row without data (a tombstone), so
// that other computers learn of it. Every accepted change takes the account's next sequence
// number, under the account's row lock, so the numbers commit in order: a reader that asks for
// what came after its cursor never skips a change made at the same moment by another process.
// Safe from several threads and processes at once; failures throw AccountStore::Error.
class RunSyncStore
{
public:
    struct Limits
    {
        qint64 runBytes = qint64{8} * 1024 * 1024;
        int accountRuns = 50000;
        qint64 accountBytes = qint64{1024} * 1024 * 1024; // of data, deletions counting none
    };

    // One run as a computer sends it: `base` is the version that computer last had from the
    // server (empty for a run the server has not given it).
    struct PushedRun
    {
        QString code;
        QString version;
        QString base;
        bool deleted = false;
        QByteArray data; // empty for a deletion
    };

    enum class Status {
        Stored,  // a new version, numbered seq
        Same,    // this version was stored before (a repeated push): nothing changed
        Conflict // the server holds another version than the push's base: pull, merge, push again
    };
    struct PushResult
    {
        QString code;
        Status status = Status::Stored;
        qint64 seq = 0;
        QString version; // the version the server now holds
    };
    struct Pushed
    {
        QList<PushResult> results;
        std::optional<QString> refusal; // a limit of the account: nothing was stored
    };

    using Change = SyncChange;
    struct Page
    {
        QList<Change> changes;
        qint64 cursor = 0; // the last seq given, or the one asked after when there is nothing
        bool more = false;
    };

    RunSyncStore(AccountStore &accounts, Limits limits);

    const Limits &limits() const { return m_limits; }

    // All runs of one push in one transaction: all stored or, when the account would pass a
    // limit, none. A run above the per-run size is the caller's to refuse before.
    Pushed push(const QString &emailKey, const QList<PushedRun> &runs);
    // The changes after the cursor in sequence order: at most maxRows, and no more rows once
    // maxBytes of data are reached (always at least one).
    Page changesAfter(const QString &emailKey, qint64 after, int maxRows, qint64 maxBytes) const;
    // The account's latest sequence number (0 before its first change).
    qint64 lastSeq(const QString &emailKey) const;
    // Forgets every run and deletion the account keeps here; gives how many runs were kept.
    // The sequence goes on from where it was, so the cursors of the account's computers stay
    // good: they take what comes after as before, and keep the runs they hold.
    qint64 removeAll(const QString &emailKey);

private:
    AccountStore &m_accounts;
    Limits m_limits;
};
