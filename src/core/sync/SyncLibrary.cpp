// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/SyncLibrary.h"

#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/SqliteStatement.h"

namespace {

// Keeps the bookkeeping of sync in the library's own database, one short SQL statement per call.
// Triggers on exam_history fill sync_queue as runs are saved or deleted; a sync reads it in order
// of change number and takes off what it has dealt with. The known versions, the pull cursor and
// the owner are plain stored values beside it. ensureTables must have run before the queue,
// cursor, version and owner values are written, while the switch and the time of the last sync
// make their own table when needed.
QSqlDatabase db()
{
    return DbHelper::instance().database();
}

// Now, in milliseconds since the epoch, as SQLite tells it.
const QString nowMs = QStringLiteral("CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)");

// CHECK (id = 1) holds the table to a single row, and last_synced_at stays NULL until a sync is
// recorded. The text is shared because both ensureTables and ensureComputerRow may be the first to
// make the table.
const QString computerTable = QStringLiteral("CREATE TABLE IF NOT EXISTS sync_computer (id INTEGER PRIMARY KEY CHECK (id = 1),"
                                             " turned_off INTEGER NOT NULL DEFAULT 0, last_synced_at INTEGER)");

// The one row of sync_computer, made when missing.
void ensureComputerRow()
{
    // The switch can be stored before ensureTables has ever run, so the table is made here too.
    DbHelper::instance().requireWritable();
    SqliteStatement(db(), computerTable).execute();
    // OR IGNORE leaves an existing row as it is, so its switch and time survive.
    SqliteStatement(db(), QStringLiteral("INSERT OR IGNORE INTO sync_computer (id) VALUES (1)")).execute();
}

// Queues the run code of `code` (NEW.… or OLD.… in a trigger): a new change number each time,
// since REPLACE makes a new row.
QString queueing(const QString &code, const QString &condition = QString())
{
    // A run without a code is skipped: run_code is NOT NULL, so queueing it would fail inside the
    // trigger and with it the write to exam_history.
    return QStringLiteral("INSERT OR REPLACE INTO sync_queue (run_code, queued_at) SELECT %1, %2 WHERE %1 IS NOT NULL%3; ")
        .arg(code, nowMs, condition);
}

} // namespace

// Can be run again on a library that has the tables, since each statement does nothing when its
// object exists. For the same reason an edited trigger text does not reach a library that already
// has a trigger of that name.
void SyncLibrary::ensureTables()
{
    DbHelper &helper = DbHelper::instance();
    helper.requireWritable();
    // One transaction, because isSetUp looks for sync_owner alone and queuedCount then reads
    // sync_queue: the tables must appear together or not at all.
    DbTransaction transaction(helper);
    // AUTOINCREMENT keeps change numbers from being reused even after the queue was emptied, which
    // unqueue relies on.
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS sync_owner (email_key TEXT PRIMARY KEY NOT NULL, since INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sync_queue (change INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " run_code TEXT NOT NULL UNIQUE, queued_at INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sync_known (run_code TEXT PRIMARY KEY NOT NULL, version TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sync_cursor (id INTEGER PRIMARY KEY CHECK (id = 1), seq INTEGER NOT NULL)"),
        computerTable,
        // Sync finds runs by their run code: without an index each pulled run would read the table.
        QStringLiteral("CREATE INDEX IF NOT EXISTS sync_history_run_code ON exam_history (exam_test_uniquecode)"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sync_queue_insert AFTER INSERT ON exam_history BEGIN ")
            + queueing(QStringLiteral("NEW.exam_test_uniquecode")) + QStringLiteral("END"),
        // A run whose code changed is gone under the old one.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sync_queue_update AFTER UPDATE ON exam_history BEGIN ")
            + queueing(QStringLiteral("OLD.exam_test_uniquecode"),
                       QStringLiteral(" AND OLD.exam_test_uniquecode IS NOT NEW.exam_test_uniquecode"))
            + queueing(QStringLiteral("NEW.exam_test_uniquecode")) + QStringLiteral("END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sync_queue_delete AFTER DELETE ON exam_history BEGIN ")
            + queueing(QStringLiteral("OLD.exam_test_uniquecode")) + QStringLiteral("END"),
    };
    for (const QString &statement : statements)
        SqliteStatement(db(), statement).execute();
    transaction.commit();
}

bool SyncLibrary::isSetUp()
{
    return SqliteStatement::tableExists(db(), QStringLiteral("sync_owner"));
}

// Empty both before the tables exist and while they exist with no owner stored.
std::optional<QString> SyncLibrary::owner()
{
    if (!isSetUp())
        return std::nullopt;
    SqliteStatement statement(db(), QStringLiteral("SELECT email_key FROM sync_owner LIMIT 1"), SqliteStatement::Reuse::Kept);
    if (!statement.step())
        return std::nullopt;
    return statement.text(0, QStringLiteral("email_key"));
}

// A plain INSERT that replaces nothing: call it only while owner() is empty. Storing the same key
// twice breaks the primary key.
void SyncLibrary::setOwner(const QString &emailKey)
{
    SqliteStatement statement(db(), QStringLiteral("INSERT INTO sync_owner (email_key, since) VALUES (?, %1)").arg(nowMs), SqliteStatement::Reuse::Kept);
    statement.bind({emailKey});
    statement.execute();
}

// Gives 0 until setCursor has stored a value, so the first pull starts from the beginning.
qint64 SyncLibrary::cursor()
{
    SqliteStatement statement(db(), QStringLiteral("SELECT seq FROM sync_cursor WHERE id = 1"), SqliteStatement::Reuse::Kept);
    return statement.step() ? statement.integer(0, QStringLiteral("seq")).value_or(0) : 0;
}

// Replaces the single row without comparing, so a lower number moves the cursor back.
void SyncLibrary::setCursor(qint64 cursor)
{
    SqliteStatement statement(db(), QStringLiteral("INSERT OR REPLACE INTO sync_cursor (id, seq) VALUES (1, ?)"), SqliteStatement::Reuse::Kept);
    statement.bind({cursor});
    statement.execute();
}

namespace {

// Reads by position: each SELECT passed here must name run_code, change and queued_at in this
// order.
SyncLibrary::Queued queuedFrom(const SqliteStatement &statement)
{
    return {statement.text(0, QStringLiteral("run_code")).value_or(QString()),
            statement.integer(1, QStringLiteral("change")).value_or(0),
            statement.integer(2, QStringLiteral("queued_at")).value_or(0)};
}

} // namespace

// Pages by change number: pass the last entry's change to get the next page. With changes 3, 5 and
// 9, queued(0, 2) gives 3 and 5, and queued(5, 2) gives 9. A run queued again between pages gets a
// higher number and turns up later.
QList<SyncLibrary::Queued> SyncLibrary::queued(qint64 afterChange, int limit)
{
    SqliteStatement statement(db(), QStringLiteral("SELECT run_code, change, queued_at FROM sync_queue WHERE change > ?"
                                                   " ORDER BY change LIMIT ?"), SqliteStatement::Reuse::Kept);
    statement.bind({afterChange, limit});
    QList<Queued> entries;
    while (statement.step())
        entries << queuedFrom(statement);
    return entries;
}

// run_code is UNIQUE in the queue, so there is at most one entry to find.
std::optional<SyncLibrary::Queued> SyncLibrary::queuedRun(const QString &code)
{
    SqliteStatement statement(db(), QStringLiteral("SELECT run_code, change, queued_at FROM sync_queue WHERE run_code = ?"), SqliteStatement::Reuse::Kept);
    statement.bind({code});
    if (!statement.step())
        return std::nullopt;
    return queuedFrom(statement);
}

// Answers 0 before the tables exist, so the scheduler can ask on a library that never synced.
qint64 SyncLibrary::queuedCount()
{
    if (!isSetUp())
        return 0;
    SqliteStatement statement(db(), QStringLiteral("SELECT count(*) FROM sync_queue"), SqliteStatement::Reuse::Kept);
    return statement.step() ? statement.integer(0, QStringLiteral("count")).value_or(0) : 0;
}

// Matching the change number protects a save made while the run was being sent. If the entry was
// read as change 5 and the run is saved again as change 6, deleting change 5 finds nothing and the
// newer entry stays queued.
void SyncLibrary::unqueue(const Queued &entry)
{
    SqliteStatement statement(db(), QStringLiteral("DELETE FROM sync_queue WHERE run_code = ? AND change = ?"), SqliteStatement::Reuse::Kept);
    statement.bind({entry.code, entry.change});
    statement.execute();
}

void SyncLibrary::unqueueAll(const QString &code)
{
    SqliteStatement statement(db(), QStringLiteral("DELETE FROM sync_queue WHERE run_code = ?"), SqliteStatement::Reuse::Kept);
    statement.bind({code});
    statement.execute();
}

// ORDER BY id gives the change numbers in the order of the history rows, so queued() returns them
// in that order. Runs already queued get a new number, and rows that share a code end as one
// entry.
qint64 SyncLibrary::queueAll()
{
    SqliteStatement statement(db(), QStringLiteral("INSERT OR REPLACE INTO sync_queue (run_code, queued_at)"
                                                   " SELECT exam_test_uniquecode, %1 FROM exam_history"
                                                   " WHERE exam_test_uniquecode IS NOT NULL ORDER BY id")
                                        .arg(nowMs), SqliteStatement::Reuse::Kept);
    statement.execute();
    return statement.changes();
}

// Empty means that no version was recorded for the run, or that forgetKnownVersions cleared it.
std::optional<QString> SyncLibrary::knownVersion(const QString &code)
{
    SqliteStatement statement(db(), QStringLiteral("SELECT version FROM sync_known WHERE run_code = ?"), SqliteStatement::Reuse::Kept);
    statement.bind({code});
    if (!statement.step())
        return std::nullopt;
    return statement.text(0, QStringLiteral("version"));
}

void SyncLibrary::setKnownVersion(const QString &code, const QString &version)
{
    SqliteStatement statement(db(), QStringLiteral("INSERT OR REPLACE INTO sync_known (run_code, version) VALUES (?, ?)"), SqliteStatement::Reuse::Kept);
    statement.bind({code, version});
    statement.execute();
}

// Only the versions go; the queue and the cursor stay as they are.
void SyncLibrary::forgetKnownVersions()
{
    SqliteStatement(db(), QStringLiteral("DELETE FROM sync_known")).execute();
}

// A missing table or row reads as turned on. Asking does not make the table, so it needs no
// writable library.
bool SyncLibrary::isTurnedOff()
{
    if (!SqliteStatement::tableExists(db(), QStringLiteral("sync_computer")))
        return false;
    SqliteStatement statement(db(), QStringLiteral("SELECT turned_off FROM sync_computer WHERE id = 1"));
    return statement.step() && statement.integer(0, QStringLiteral("turned_off")).value_or(0) != 0;
}

void SyncLibrary::setTurnedOff(bool off)
{
    // The row must exist first: an UPDATE that matches no row changes nothing and reports no
    // error.
    ensureComputerRow();
    SqliteStatement statement(db(), QStringLiteral("UPDATE sync_computer SET turned_off = ? WHERE id = 1"));
    statement.bind({off ? 1 : 0});
    statement.execute();
}

// Empty for a missing table or row, and for a row that setTurnedOff made before any sync was
// recorded.
std::optional<qint64> SyncLibrary::lastSynced()
{
    if (!SqliteStatement::tableExists(db(), QStringLiteral("sync_computer")))
        return std::nullopt;
    SqliteStatement statement(db(), QStringLiteral("SELECT last_synced_at FROM sync_computer WHERE id = 1"));
    if (!statement.step())
        return std::nullopt;
    return statement.integer(0, QStringLiteral("last_synced_at"));
}

void SyncLibrary::setLastSynced(qint64 msSinceEpoch)
{
    ensureComputerRow();
    SqliteStatement statement(db(), QStringLiteral("UPDATE sync_computer SET last_synced_at = ? WHERE id = 1"));
    statement.bind({msSinceEpoch});
    statement.execute();
}

// Counts rows without a run code too, so it can exceed what queueAll queues: of 10 rows with 2
// lacking a code, at most 8 are queued.
qint64 SyncLibrary::libraryRunCount()
{
    SqliteStatement count(db(), QStringLiteral("SELECT count(*) FROM exam_history"));
    return count.step() ? count.integer(0, QStringLiteral("count")).value_or(0) : 0;
}
