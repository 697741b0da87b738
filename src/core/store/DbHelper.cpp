// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/PendingRemovals.h"
#include "core/store/PendingSwaps.h"

#include "core/app/AppPaths.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/SqliteRowReader.h"
#include "core/store/SqliteStatement.h"
#include "core/store/DbTransaction.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"
#include "core/store/ExamCode.h"
#include "core/store/RunDerivedTables.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Qt SQL keeps connections in a registry by name. openDatabase, openReadOnly and reset all
// register or remove the library's connection under this one name, so a new opening first has to
// clear what an earlier one left there.
const QString connectionName = QStringLiteral("quizmere-store");
const QString examListTable = QStringLiteral("exam_list");
const QString examHistoryTable = QStringLiteral("exam_history");
// Newest means the highest row id; no date column takes part in the order.
const QString newestFirst = QStringLiteral("id DESC");

void log(const QString &line)
{
    qDebug().noquote() << line;
}

// Doubles each quote inside the name and wraps the result in quotes, so a"b becomes "a""b" and
// stays one SQL identifier. The copy is needed because replace changes its string in place.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void logCount(const char *label, qsizetype count)
{
    log(QStringLiteral("%1 : %2").arg(QLatin1String(label)).arg(count));
}

} // namespace

const QString DbHelper::databaseFileName = QStringLiteral("axosimulator.db");
const QString DbHelper::seedResource = QStringLiteral(":/assets/axosimulator.db");

DbHelper &DbHelper::instance()
{
    static DbHelper helper;
    return helper;
}

QString DbHelper::databasePath()
{
    const QDir support(AppPaths::applicationSupportDirectory());
    return QDir::cleanPath(support.filePath(QStringLiteral("databases") + QLatin1Char('/') + databaseFileName));
}

QSqlDatabase DbHelper::database()
{
    // A worker thread's own connection comes first, so the statements of this class follow it
    // without knowing about threads. Such a thread opens nothing here and runs no recovery.
    if (t_database)
        return *t_database;
    if (s_database)
        return *s_database;
    log(QStringLiteral("_initDatabase"));
    // Stored before the recovery calls, so a call of database() made from inside them gets this
    // connection instead of starting a second opening. When openDatabase throws, s_database stays
    // empty and the next call tries again.
    s_database = openDatabase();
    // Whatever a deletion killed half-way left is finished before anyone reads the library.
    PendingRemovals::recover();
    // And what an import killed inside its swap left: its former files go back.
    PendingSwaps::recoverAll();
    return *s_database;
}

// Seeds a missing file, then tries to open it for reading and writing. If that fails for a reason
// that suggests missing write access, openReadOnly gets a turn; any other failure is thrown. On
// success s_readOnlyReason tells the two outcomes apart: empty for a writable database, filled for
// a read-only one.
QSqlDatabase DbHelper::openDatabase()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw StoreError(QStringLiteral("the SQLite driver of Qt SQL (QSQLITE) is not available"));

    const QString path = databasePath();
    log(path);
    const bool exists = QFileInfo::exists(path);
    log(QStringLiteral("exists = ") + (exists ? QStringLiteral("true") : QStringLiteral("false")));
    if (!exists)
        copySeed(path);

    // The reason belongs to one opening; left in place, an old one would make requireWritable
    // refuse changes on a database that can now be written.
    s_readOnlyReason.clear();
    // A connection left by a failed opening is replaced.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    const QString failure = tryOpen(db, path, QString());
    if (failure.isEmpty()) {
        // SQLite opens a file it may not write for reading only, without saying so.
        if (sqlite3_db_readonly(SqliteStatement::connection(db), "main") == 1) {
            s_readOnlyReason = QStringLiteral("the database file %1 cannot be written").arg(path);
            log(QStringLiteral("database opened read-only: ") + s_readOnlyReason);
        } else {
            // Skipped for a read-only file, because switching the journal mode is itself a write
            // to the database.
            useWriteAheadLog(db);
        }
        return db;
    }
    // removeDatabase expects that no QSqlDatabase handle still refers to the connection. The local
    // handle is therefore closed and replaced by an empty one before the name is removed, which
    // also frees the name for openReadOnly.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    // A database whose directory or file cannot be written (the write-ahead log needs its side
    // files) is still read.
    const int code = s_lastOpenError & 0xff;
    // The low byte of an extended SQLite code is its primary code: SQLITE_READONLY_DIRECTORY is
    // 1544, and 1544 & 0xff is 8, SQLITE_READONLY. A missing table leaves the code at 0 and a file
    // that is no database gives SQLITE_NOTADB, so neither is retried read-only.
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_IOERR)
        return openReadOnly(path, failure);
    throw StoreError(failure);
}

// The file opened is the one set on db with setDatabaseName; path serves the messages alone, which
// lets openReadOnly pass a URI as the name and still report a plain path. After a failure db is
// not open, but its connection stays registered and is the caller's to remove.
QString DbHelper::tryOpen(QSqlDatabase &db, const QString &path, const QString &connectOptions)
{
    // Cleared first, so that a failure without an SQLite error, such as a missing table, is not
    // taken for the error of an earlier attempt.
    s_lastOpenError = 0;
    // Connect options take effect when the connection is opened, so they have to be set before
    // open().
    db.setConnectOptions(connectOptions);
    if (!db.open()) {
        s_lastOpenError = db.lastError().nativeErrorCode().toInt();
        return QStringLiteral("cannot open the database %1: %2").arg(path, db.lastError().text());
    }
    // Opening does not read the file; this does, and tells a foreign file from a database.
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        s_lastOpenError = tables.lastError().nativeErrorCode().toInt();
        QString failure = QStringLiteral("%1 is not a usable SQLite database: %2").arg(path, tables.lastError().text());
        // The error text is already copied into failure, so the query can be ended before its
        // connection is closed.
        tables.finish();
        db.close();
        return failure;
    }
    QStringList names;
    while (tables.next())
        names.append(tables.value(0).toString());
    // Ends the read before the caller switches the journal mode, which SQLite refuses while
    // another statement on the connection is active.
    tables.finish();
    for (const QString &table : {examListTable, examHistoryTable}) {
        if (!names.contains(table)) {
            db.close();
            return QStringLiteral("the database %1 has no table %2").arg(path, table);
        }
    }
    return QString();
}

// Makes two attempts on the same connection: a plain read-only opening, then an immutable one. It
// fills s_readOnlyReason on success, and that is what makes every later requireWritable throw.
QSqlDatabase DbHelper::openReadOnly(const QString &path, const QString &readWriteFailure)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    QString failure = tryOpen(db, path, QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!failure.isEmpty()) {
        // Without its side files and a directory to make them in, a database in write-ahead log
        // mode is read as a file that nobody changes meanwhile (nobody can: the directory is
        // read-only).
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
        // immutable=1 is a URI parameter, so SQLite must be told to read the name as a URI. The
        // full encoding keeps characters of the path from being taken for URI syntax: a space
        // becomes %20 and a question mark %3F.
        failure = tryOpen(db, path, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    }
    if (!failure.isEmpty()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        // The caller gets the failure of the first, read-write attempt, not that of the fallbacks.
        throw StoreError(readWriteFailure);
    }
    // section with -1 keeps the text after the last ": ", so "cannot open the database /d/x.db:
    // disk I/O error" adds just "disk I/O error" to the reason.
    s_readOnlyReason = QStringLiteral("%1 cannot be written (%2)")
                           .arg(QFileInfo(path).absolutePath(), readWriteFailure.section(QStringLiteral(": "), -1));
    log(QStringLiteral("database opened read-only: ") + s_readOnlyReason);
    return db;
}

bool DbHelper::isReadOnly()
{
    // The reason is filled in by the opening, so the library has to be open before it is looked
    // at.
    database();
    return !s_readOnlyReason.isEmpty();
}

void DbHelper::requireWritable()
{
    if (isReadOnly())
        throw StoreError(QStringLiteral("the library is read-only: %1; nothing was changed").arg(s_readOnlyReason));
}

void DbHelper::runCommand(const QString &sql)
{
    SqliteStatement statement(database(), sql);
    statement.execute();
}

void DbHelper::beginImmediate()
{
    // Checked first, so a read-only library fails with its own message before any statement runs.
    requireWritable();
    runCommand(QStringLiteral("BEGIN IMMEDIATE"));
}

void DbHelper::commit()
{
    runCommand(QStringLiteral("COMMIT"));
}

// Does nothing without an open transaction. SQLite ends a transaction by itself after some errors,
// a full disk for one, and a ROLLBACK after that would fail and hide the first error.
void DbHelper::rollback()
{
    if (inTransaction())
        runCommand(QStringLiteral("ROLLBACK"));
}

bool DbHelper::inTransaction()
{
    // Looks at the connections directly, in the same order as database(), because asking about a
    // transaction must not open the library.
    const std::optional<QSqlDatabase> &open = t_database ? t_database : s_database;
    if (!open)
        return false;
    // SQLite switches autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so 0 means that
    // a transaction is open.
    return sqlite3_get_autocommit(SqliteStatement::connection(*open)) == 0;
}

void DbHelper::noteUnreadable(const QList<UnreadableRow> &rows)
{
    for (const UnreadableRow &row : rows)
        log(QStringLiteral("unreadable row left out: ") + row.describe());
    // Replaces the former list even when rows is empty, so the rows of an earlier query do not
    // linger.
    m_unreadable = rows;
}

void DbHelper::useWriteAheadLog(const QSqlDatabase &db)
{
    // A save writes its pages once, to the log, and does not wait for the disk at each commit.
    // After a crash of the program every saved run is kept; after a power loss the last save
    // may be lost, but the file stays consistent. Where the log cannot be used (a read-only
    // file or directory) the rollback journal stays and the database works as before.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !pragma.next()) {
        log(QStringLiteral("write-ahead log not used: ") + pragma.lastError().text());
        return;
    }
    const QString mode = pragma.value(0).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        log(QStringLiteral("write-ahead log not used: the journal mode stays ") + mode);
        return;
    }
    pragma.finish();
    // Reached in write-ahead log mode alone. With a rollback journal, NORMAL would give weaker
    // protection against a power loss, so the early returns above leave the setting as it was.
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        log(QStringLiteral("synchronous = NORMAL not set: ") + pragma.lastError().text());
}

void DbHelper::copySeed(const QString &path)
{
    const QString directory = QFileInfo(path).absolutePath();
    // mkpath also returns true when the directory already exists. A failure is just logged here,
    // and the copying goes on.
    if (QDir().mkpath(directory))
        log(QStringLiteral("create  ") + path);
    else
        log(QStringLiteral("create database directory failed: cannot create directory ") + directory);

    QFile seed(seedResource);
    if (!seed.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("the seed database %1 cannot be read: %2").arg(seedResource, seed.errorString()));
    const QByteArray bytes = seed.readAll();
    log(QStringLiteral("load  assets/db"));

    // Written whole under a name of its own, then linked into place only when no file is there:
    // a process starting at the same time may have put its copy there first, and may already
    // have written into it.
    const QString staged = StoreFiles::unusedName(directory, QStringLiteral(".") + databaseFileName + QLatin1Char('.'),
                                                  QStringLiteral(".part"));
    StoreFiles::writeNewFile(staged, bytes);
    bool placed = false;
    // The staged file must not outlive this function, so it is removed here before the exception
    // goes on, and below in the normal case.
    try {
        placed = StoreFiles::linkWithoutReplacing(staged, path);
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
    QFile::remove(staged);
    // Losing the race is not an error: openDatabase goes on to open the file the other process put
    // there, and tryOpen checks it like any other.
    if (placed)
        log(QStringLiteral("copy  db"));
    else
        log(QStringLiteral("copy  db: another process created the database first; it is kept"));
}

void DbHelper::reset()
{
    // Cleared ahead of the early return, so no reason survives a reset even when no database is
    // open.
    s_readOnlyReason.clear();
    if (!s_database)
        return;
    // Kept statements are prepared on this connection, and SQLite does not complete a close while
    // prepared statements remain. After them come the close, the last handle held here and the
    // registered name, in that order.
    SqliteStatement::dropKept(*s_database);
    s_database->close();
    s_database.reset();
    QSqlDatabase::removeDatabase(connectionName);
}

// The object's address in hexadecimal makes the name unique among living objects: address 0x7f10
// gives "quizmere-store-thread-7f10". Create and destroy the object on the thread that uses it,
// one at a time, because it fills that thread's single t_database and Qt ties a connection to the
// thread that made it.
DbHelper::ThreadConnection::ThreadConnection(const QString &path)
    : m_name(QStringLiteral("quizmere-store-thread-%1").arg(quintptr(this), 0, 16))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // The readonly call returns 1 for a read-only database and -1 when the name is unknown, so
    // anything but 0 is refused. It is asked after open() has succeeded, when there is a handle to
    // ask.
    if (!db.open() || sqlite3_db_readonly(SqliteStatement::connection(db), "main") != 0) {
        const QString failure = QStringLiteral("cannot open the database %1 for writing: %2").arg(path, db.lastError().text());
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw StoreError(failure);
    }
    // The log mode is the file's; how often it waits for the disk is each connection's.
    SqliteStatement(db, QStringLiteral("PRAGMA synchronous = NORMAL")).execute();
    // From here on database() on this thread returns this connection; other threads do not see it.
    t_database = db;
}

// Follows the order of reset: statements, connection, handle, name. Afterwards database() on this
// thread falls back to the shared connection.
DbHelper::ThreadConnection::~ThreadConnection()
{
    if (t_database) {
        SqliteStatement::dropKept(*t_database);
        t_database->close();
        t_database.reset();
    }
    QSqlDatabase::removeDatabase(m_name);
}

qint64 DbHelper::insertExam(const ExamList &record)
{
    DbTransaction transaction(*this);
    // An exact comparison: a unique code is an identity, never a pattern.
    const QList<DbRow> existing = rawQuery(QStringLiteral("SELECT id FROM exam_list WHERE exam_uniquecode = ?"),
                                           {record.exam_uniquecode ? QVariant(*record.exam_uniquecode) : QVariant()});
    // An absent code is bound as NULL, and "= NULL" matches no row, so exams without a code do not
    // count as duplicates. Returning here leaves the transaction uncommitted, which loses nothing
    // since nothing was written.
    if (!existing.isEmpty())
        return 0;
    const qint64 id = insert(examListTable, record.toMap());
    transaction.commit();
    return id;
}

// Compares the code exactly, without the trimming deleteExamHistory does, and leaves the exam's
// runs in place.
qint64 DbHelper::deleteExam(const QString &code)
{
    return remove(examListTable, QStringLiteral("exam_uniquecode = ?"), {code});
}

namespace {

// Protects the stored copies: a run from queryAllExamsHistory was read without them, and update
// sets every column that toMap returns.
void refuseListedRow(const ExamHistory &record)
{
    if (record.listedOnly)
        throw StoreError(QStringLiteral("run %1 was read for a list, without its stored copy; it must be read whole "
                                        "before it is written; nothing was changed")
                             .arg(record.id.value_or(0)));
}

} // namespace

// The result has two meanings. A positive id leads to an update and returns the number of changed
// rows, so an id that is no longer stored gives 0 and inserts nothing; an absent, zero or negative
// id leads to an insert and returns the new id.
qint64 DbHelper::insertExamHistory(const ExamHistory &record)
{
    refuseListedRow(record);
    if (record.id && *record.id > 0)
        return updateExamHistory(record);
    // A record without a usable id is a new run: the database assigns the id.
    DbRow values = record.toMap();
    DbRow row;
    // DbRow can append but not replace, so the row is rebuilt in the same column order with NULL
    // in place of the id.
    for (qsizetype i = 0; i < values.size(); ++i)
        row.insert(values.columns().at(i), values.columns().at(i) == QLatin1String("id") ? QVariant() : values.values().at(i));
    return insert(examHistoryTable, row);
}

qint64 DbHelper::updateExamHistory(const ExamHistory &record)
{
    // Repeated here because this method is also called directly. An absent id is bound as NULL
    // below, matches no row and gives 0.
    refuseListedRow(record);
    return update(examHistoryTable, record.toMap(), QStringLiteral("id = ?"),
                  {record.id ? QVariant(*record.id) : QVariant()});
}

qint64 DbHelper::deleteExamHistory(const QString &code)
{
    // Blanks around the code are ignored on both sides: " A1 " also removes runs stored as "A1" or
    // "A1" with a line break after it.
    return removeRuns(ExamCode::sqlMatches(QStringLiteral("exam_uniquecode")), {ExamCode::normalized(code)});
}

qint64 DbHelper::deleteExamHistoryById(qint64 id)
{
    return removeRuns(QStringLiteral("id = ?"), {id});
}

qint64 DbHelper::removeRuns(const QString &where, const QVariantList &arguments)
{
    // What was derived from the runs goes with them, in the same step.
    DbTransaction transaction(*this);
    // The derived rows must go first, because the subselect finds their history_id through the
    // runs; once those were deleted it would select nothing and the derived rows would stay. The
    // same condition and arguments serve both deletions.
    for (const QString &table : RunDerivedTables::names()) {
        if (!SqliteStatement::tableExists(database(), table))
            continue;
        execute(QStringLiteral("DELETE FROM %1 WHERE history_id IN (SELECT id FROM %2 WHERE %3)")
                    .arg(quoted(table), quoted(examHistoryTable), where),
                arguments);
    }
    // Counts the removed runs alone, not the derived rows.
    const qint64 removed = remove(examHistoryTable, where, arguments);
    transaction.commit();
    return removed;
}

QList<ExamList> DbHelper::queryAllExams()
{
    QList<UnreadableRow> unreadable;
    QList<ExamList> records = SqliteRowReader::selectRecords(database(), selectSql(examListTable, QString(), newestFirst),
                                                             {}, ExamList::fields(), &unreadable, examListTable);
    logCount("QueryAllExams", records.size());
    noteUnreadable(unreadable);
    return records;
}

std::optional<ExamList> DbHelper::queryExamByUniqueCode(const QString &code)
{
    QList<UnreadableRow> unreadable;
    const QList<ExamList> records = SqliteRowReader::selectRecords(
        database(), selectSql(examListTable, QStringLiteral("exam_uniquecode = ?"), QString(), 1), {code}, ExamList::fields(),
        &unreadable, examListTable);
    // Thrown before the empty check, so a row that exists but cannot be read is not reported as a
    // missing exam.
    if (!unreadable.isEmpty())
        throw StoreError(QStringLiteral("cannot read ") + unreadable.first().describe());
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

// Problems are logged and do not throw, and lastUnreadableRows keeps what the last list query left
// there.
std::optional<ExamList> DbHelper::queryReadableExamByUniqueCode(const QString &code)
{
    QStringList problems;
    const QList<ExamList> records = SqliteRowReader::selectReadableFields(
        database(), selectSql(examListTable, QStringLiteral("exam_uniquecode = ?"), QString(), 1), {code}, ExamList::fields(),
        problems);
    for (const QString &problem : problems)
        log(QStringLiteral("exam_list row of \"%1\" read without a field: %2").arg(code, problem));
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

QList<ExamHistory> DbHelper::queryAllExamsHistory()
{
    QList<ExamHistory> runs = queryAllRuns(ExamHistory::listedColumns());
    // The mark makes refuseListedRow reject these records when they are passed to
    // insertExamHistory or updateExamHistory.
    for (ExamHistory &run : runs)
        run.listedOnly = true;
    return runs;
}

QList<ExamHistory> DbHelper::queryAllExamsHistoryWithCopies()
{
    // An empty column list makes selectSql read every column.
    return queryAllRuns({});
}

QList<ExamHistory> DbHelper::queryAllRuns(const QStringList &columns)
{
    QList<UnreadableRow> unreadable;
    QList<ExamHistory> records =
        SqliteRowReader::selectRecords(database(), selectSql(examHistoryTable, QString(), newestFirst, -1, columns), {},
                                       ExamHistory::fields(), &unreadable, examHistoryTable);
    logCount("QueryAllExamsHistory", records.size());
    noteUnreadable(unreadable);
    return records;
}

QList<ExamHistory> DbHelper::queryPausedExamsHistory(const std::optional<QString> &code)
{
    return queryHistoryByState(1, code, "QueryPausedExamsHistory");
}

QList<ExamHistory> DbHelper::queryDoneExamsHistory(const std::optional<QString> &code)
{
    return queryHistoryByState(0, code, "QueryDoneExamsHistory");
}

QList<ExamHistory> DbHelper::queryHistoryByState(qint64 notFinish, const std::optional<QString> &code, const char *logLabel)
{
    QList<ExamHistory> records;
    QList<UnreadableRow> unreadable;
    // A code of blanks alone is not empty: it takes this branch, is normalized to empty text and
    // matches the runs whose trimmed code is empty, not all runs. The arguments follow the order
    // of the placeholders, state before code.
    if (code && !code->isEmpty())
        records = SqliteRowReader::selectRecords(
            database(), selectSql(examHistoryTable, QStringLiteral("not_finish = ? and ") + ExamCode::sqlMatches(QStringLiteral("exam_uniquecode")),
                                   newestFirst),
            {notFinish, ExamCode::normalized(*code)}, ExamHistory::fields(), &unreadable, examHistoryTable);
    else
        records = SqliteRowReader::selectRecords(
            database(), selectSql(examHistoryTable, QStringLiteral("not_finish = ?"), newestFirst), {notFinish},
            ExamHistory::fields(), &unreadable, examHistoryTable);
    logCount(logLabel, records.size());
    noteUnreadable(unreadable);
    return records;
}

// An empty where or orderBy and a negative limit leave their clause out. The lookup of one exam
// becomes SELECT * FROM "exam_list" WHERE exam_uniquecode = ? LIMIT 1. Apart from the table name
// the parts go in unquoted, so callers must pass finished SQL and bind the values.
QString DbHelper::selectSql(const QString &table, const QString &where, const QString &orderBy, int limit,
                            const QStringList &columns)
{
    QString sql = QStringLiteral("SELECT %1 FROM ").arg(columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1String(", ")))
                  + quoted(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

QList<DbRow> DbHelper::rawQuery(const QString &sql, const QVariantList &arguments)
{
    return SqliteRowReader::select(database(), sql, arguments);
}

qint64 DbHelper::insert(const QString &table, const DbRow &values)
{
    QStringList columns;
    QStringList placeholders;
    // Builds names and placeholders in step, so the values bind in column order: columns a and b
    // give ("a", "b") VALUES (?, ?). The row needs at least one column, as SQLite rejects an empty
    // list.
    for (const QString &column : values.columns()) {
        columns.append(quoted(column));
        placeholders.append(QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
    requireWritable();
    SqliteStatement statement(database(), sql, SqliteStatement::Reuse::Kept);
    statement.bind(values.values());
    statement.execute();
    return statement.lastInsertId();
}

qint64 DbHelper::update(const QString &table, const DbRow &values, const QString &where, const QVariantList &arguments)
{
    QStringList assignments;
    for (const QString &column : values.columns())
        assignments.append(quoted(column) + QStringLiteral(" = ?"));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(table), assignments.join(QLatin1String(", ")), where);
    // The SET placeholders stand before those of the condition, so the values must come first: a =
    // 1 and b = 2 for id 7 bind as 1, 2, 7.
    return execute(sql, values.values() + arguments);
}

qint64 DbHelper::remove(const QString &table, const QString &where, const QVariantList &arguments)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where);
    return execute(sql, arguments);
}

qint64 DbHelper::execute(const QString &sql, const QVariantList &arguments)
{
    requireWritable();
    SqliteStatement statement(database(), sql, SqliteStatement::Reuse::Kept);
    statement.bind(arguments);
    statement.execute();
    // SQLite counts the rows an UPDATE matched, even where the new values equal the old ones.
    return statement.changes();
}
