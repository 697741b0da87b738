// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunSyncStore.h"

#include "StoreStatements.h"

#include <QVariant>

using namespace StoreStatements;

namespace {

// Stores each account's runs in two SQL tables: sync_runs with one row per run code, and
// sync_accounts with the account's totals and last sequence number. push() and removeAll() begin a
// write transaction, take the totals row through lockedTotals() before they touch a run, and write
// the totals back before they commit, so that totals and rows change together. On an exception
// both roll back and rethrow. changesAfter() and lastSeq() only read, and take no lock of their
// own.
struct AccountTotals
{
    qint64 lastSeq = 0;
    qint64 runs = 0;
    qint64 bytes = 0;
};

// Makes the account's totals row when it has none and locks it to the end of the transaction.
AccountTotals lockedTotals(QSqlDatabase &db, const QString &emailKey)
{
    // The row has to exist before it is read: FOR UPDATE locks only rows it finds, so two first
    // pushes at the same moment would otherwise both go on without a lock.
    QSqlQuery insert = prepared(db, "INSERT INTO sync_accounts (email_key, last_seq, runs, bytes) VALUES (?, 0, 0, 0)"
                                    " ON CONFLICT (email_key) DO NOTHING");
    insert.addBindValue(emailKey);
    run(insert, "store runs");
    // SQLite has no FOR UPDATE; there the write lock that beginWrite() takes with BEGIN IMMEDIATE
    // does the same work.
    QSqlQuery read = prepared(db, isPostgres(db)
                                      ? "SELECT last_seq, runs, bytes FROM sync_accounts WHERE email_key = ? FOR UPDATE"
                                      : "SELECT last_seq, runs, bytes FROM sync_accounts WHERE email_key = ?");
    read.addBindValue(emailKey);
    run(read, "store runs");
    AccountTotals totals;
    if (read.next()) {
        totals.lastSeq = read.value(0).toLongLong();
        totals.runs = read.value(1).toLongLong();
        totals.bytes = read.value(2).toLongLong();
    }
    return totals;
}

// What push() needs to know of a row to judge a new version. The data itself is not read, as its
// size is enough for the totals.
struct StoredRun
{
    QString version;
    qint64 seq = 0;
    bool deleted = false;
    qint64 size = 0;
};

// Gives nullopt when the account has no row for the code. A deletion is still a row, so it comes
// back with deleted set and size 0.
std::optional<StoredRun> storedRun(QSqlDatabase &db, const QString &emailKey, const QString &code)
{
    QSqlQuery read = prepared(db, "SELECT version, seq, deleted, size FROM sync_runs WHERE email_key = ? AND run_code = ?");
    read.addBindValue(emailKey);
    read.addBindValue(code);
    run(read, "store runs");
    if (!read.next())
        return std::nullopt;
    return StoredRun{read.value(0).toString(), read.value(1).toLongLong(), read.value(2).toInt() != 0,
                     read.value(3).toLongLong()};
}

} // namespace

RunSyncStore::RunSyncStore(AccountStore &accounts, Limits limits)
    : m_accounts(accounts)
    , m_limits(limits)
{
}

RunSyncStore::Pushed RunSyncStore::push(const QString &emailKey, const QList<PushedRun> &runs)
{
    QSqlDatabase db = m_accounts.connection();
    beginWrite(db, "store runs");
    try {
        Pushed pushed;
        AccountTotals totals = lockedTotals(db, emailKey);
        for (const PushedRun &run : runs) {
            // Looked up anew for each entry, so a code sent twice in one push meets the row its
            // first entry wrote.
            const std::optional<StoredRun> stored = storedRun(db, emailKey, run.code);
            PushResult result{run.code, Status::Stored, 0, run.version};
            // Tested before the base, because a repeated push still carries its old base. With A
            // stored, a push of B on base A is stored; sent again it finds B with base A, which
            // must give Same and not Conflict.
            if (stored && stored->version == run.version) {
                result.status = Status::Same;
                result.seq = stored->seq;
                pushed.results << result;
                continue;
            }
            // Only an existing row can conflict, a deletion included; a code without a row is
            // taken whatever its base. The other runs of the push go on.
            if (stored && stored->version != run.base) {
                result.status = Status::Conflict;
                result.seq = stored->seq;
                result.version = stored->version;
                pushed.results << result;
                continue;
            }
            // Differences against the stored row. A live run of 100 bytes replaced by 250 adds 0
            // runs and 150 bytes; its deletion adds -1 and -100; a deleted run that returns with
            // 40 bytes adds 1 and 40; deleting an unknown code adds 0 and 0.
            const qint64 size = run.deleted ? 0 : run.data.size();
            const qint64 runsAdded = (run.deleted ? 0 : 1) - (stored && !stored->deleted ? 1 : 0);
            const qint64 bytesAdded = size - (stored ? stored->size : 0);
            totals.runs += runsAdded;
            totals.bytes += bytesAdded;
            // Only growth is refused, so an account already above a limit can still delete or
            // shrink its runs. The totals include the earlier runs of this push.
            if (runsAdded > 0 && totals.runs > m_limits.accountRuns) {
                pushed.refusal = QStringLiteral("the account may keep at most %1 runs on the server").arg(m_limits.accountRuns);
            } else if (bytesAdded > 0 && totals.bytes > m_limits.accountBytes) {
                pushed.refusal = QStringLiteral("the account may keep at most %1 bytes of runs on the server")
                                     .arg(m_limits.accountBytes);
            }
            // The rollback also undoes the runs written earlier in this push, so their results
            // must go too.
            if (pushed.refusal) {
                rollback(db);
                pushed.results.clear();
                return pushed;
            }
            // Only stored runs take a number: with last_seq at 7, a push that gives Stored, Same,
            // Stored hands out 8 and 9.
            result.seq = ++totals.lastSeq;
            // The INSERT names its key columns last so that both statements take the same values
            // in the same order.
            QSqlQuery write = prepared(db, stored ? "UPDATE sync_runs SET version = ?, seq = ?, deleted = ?, size = ?, data = ?"
                                                    " WHERE email_key = ? AND run_code = ?"
                                                  : "INSERT INTO sync_runs (version, seq, deleted, size, data, email_key, run_code)"
                                                    " VALUES (?, ?, ?, ?, ?, ?, ?)");
            write.addBindValue(run.version);
            write.addBindValue(result.seq);
            write.addBindValue(run.deleted ? 1 : 0);
            write.addBindValue(size);
            write.addBindValue(run.deleted ? QStringLiteral("") : QString::fromUtf8(run.data));
            write.addBindValue(emailKey);
            write.addBindValue(run.code);
            // Qualified because the loop variable run hides the function.
            StoreStatements::run(write, "store runs");
            pushed.results << result;
        }
        QSqlQuery update = prepared(db, "UPDATE sync_accounts SET last_seq = ?, runs = ?, bytes = ? WHERE email_key = ?");
        update.addBindValue(totals.lastSeq);
        update.addBindValue(totals.runs);
        update.addBindValue(totals.bytes);
        update.addBindValue(emailKey);
        run(update, "store runs");
        commit(db, "store runs");
        return pushed;
    } catch (...) {
        // Ends the transaction before the error leaves, or the connection would stay inside it.
        rollback(db);
        throw;
    }
}

RunSyncStore::Page RunSyncStore::changesAfter(const QString &emailKey, qint64 after, int maxRows, qint64 maxBytes) const
{
    QSqlQuery read = prepared(m_accounts.connection(),
                              "SELECT run_code, version, seq, deleted, data FROM sync_runs"
                              " WHERE email_key = ? AND seq > ? ORDER BY seq LIMIT ?");
    read.setForwardOnly(true);
    read.addBindValue(emailKey);
    read.addBindValue(after);
    // One more than asked, to know whether more follow.
    read.addBindValue(maxRows + 1);
    run(read, "read runs");
    Page page;
    // An empty page gives the caller's own cursor back.
    page.cursor = after;
    qint64 bytes = 0;
    while (read.next()) {
        // The extra row ends here and is never returned. Bytes are counted before the row at hand
        // is added, so a page may pass maxBytes by its last run: with a cap of 4 MiB and runs of 3
        // MiB each, two are given and the third sets more.
        if (page.changes.size() >= maxRows || (!page.changes.isEmpty() && bytes >= maxBytes)) {
            page.more = true;
            break;
        }
        Change change;
        change.code = read.value(0).toString();
        change.version = read.value(1).toString();
        change.seq = read.value(2).toLongLong();
        change.deleted = read.value(3).toInt() != 0;
        change.data = read.value(4).toString().toUtf8();
        bytes += change.data.size();
        page.cursor = change.seq;
        page.changes << std::move(change);
    }
    return page;
}

qint64 RunSyncStore::lastSeq(const QString &emailKey) const
{
    QSqlQuery read = prepared(m_accounts.connection(), "SELECT last_seq FROM sync_accounts WHERE email_key = ?");
    read.addBindValue(emailKey);
    run(read, "read runs");
    return read.next() ? read.value(0).toLongLong() : 0;
}

qint64 RunSyncStore::removeAll(const QString &emailKey)
{
    QSqlDatabase db = m_accounts.connection();
    beginWrite(db, "remove runs");
    try {
        // Under the totals row's lock, as every push: a push at the same moment is wholly before
        // or wholly after.
        const AccountTotals totals = lockedTotals(db, emailKey);
        QSqlQuery remove = prepared(db, "DELETE FROM sync_runs WHERE email_key = ?");
        remove.addBindValue(emailKey);
        run(remove, "remove runs");
        // last_seq is left alone: starting again from 0 would number new changes below the cursors
        // computers already hold, and they would never see them.
        QSqlQuery update = prepared(db, "UPDATE sync_accounts SET runs = 0, bytes = 0 WHERE email_key = ?");
        update.addBindValue(emailKey);
        run(update, "remove runs");
        commit(db, "remove runs");
        // The count from before the update, deletions not included.
        return totals.runs;
    } catch (...) {
        rollback(db);
        throw;
    }
}
