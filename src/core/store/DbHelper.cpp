#include "core/store/DbHelper.h"

#include "core/app/AppPaths.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/SqliteRowReader.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString connectionName = QStringLiteral("quizmere-store");
const QString examListTable = QStringLiteral("exam_list");
const QString examHistoryTable = QStringLiteral("exam_history");
const QString newestFirst = QStringLiteral("id DESC");

void log(const QString &line)
{
    qDebug().noquote() << line;
}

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
    if (s_database)
        return *s_database;
    log(QStringLiteral("_initDatabase"));
    s_database = openDatabase();
    return *s_database;
}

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

    // A connection left by a failed opening is replaced.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    QString failure;
    if (!db.open()) {
        failure = QStringLiteral("cannot open the database %1: %2").arg(path, db.lastError().text());
    } else {
        // Opening does not read the file; this does, and tells a foreign file from a database.
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            failure = QStringLiteral("%1 is not a usable SQLite database: %2").arg(path, tables.lastError().text());
        } else {
            QStringList names;
            while (tables.next())
                names.append(tables.value(0).toString());
            for (const QString &table : {examListTable, examHistoryTable}) {
                if (!names.contains(table)) {
                    failure = QStringLiteral("the database %1 has no table %2").arg(path, table);
                    break;
                }
            }
        }
    }
    if (failure.isEmpty())
        useWriteAheadLog(db);
    if (!failure.isEmpty()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw StoreError(failure);
    }
    return db;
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
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        log(QStringLiteral("synchronous = NORMAL not set: ") + pragma.lastError().text());
}

void DbHelper::copySeed(const QString &path)
{
    const QString directory = QFileInfo(path).absolutePath();
    if (QDir().mkpath(directory))
        log(QStringLiteral("create  ") + path);
    else
        log(QStringLiteral("create database directory failed: cannot create directory ") + directory);

    QFile seed(seedResource);
    if (!seed.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("the seed database %1 cannot be read: %2").arg(seedResource, seed.errorString()));
    const QByteArray bytes = seed.readAll();
    log(QStringLiteral("load  assets/db"));

    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        throw StoreError(QStringLiteral("cannot write the database file %1: %2").arg(path, target.errorString()));
    log(QStringLiteral("copy  db"));
}

void DbHelper::reset()
{
    if (!s_database)
        return;
    s_database->close();
    s_database.reset();
    QSqlDatabase::removeDatabase(connectionName);
}

QList<DbRow> DbHelper::queryAllExams()
{
    QList<DbRow> rows = query(examListTable, QString(), {}, newestFirst);
    logCount("QueryAllExams", rows.size());
    return rows;
}

std::optional<DbRow> DbHelper::queryExamByUniqueCode(const QString &code)
{
    const QList<DbRow> rows = query(examListTable, QStringLiteral("exam_uniquecode = ?"), {code}, QString(), 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 DbHelper::insertExam(const ExamList &record)
{
    // An exact comparison: a unique code is an identity, never a pattern.
    const QList<DbRow> existing = rawQuery(QStringLiteral("SELECT id FROM exam_list WHERE exam_uniquecode = ?"),
                                           {record.exam_uniquecode ? QVariant(*record.exam_uniquecode) : QVariant()});
    if (!existing.isEmpty())
        return 0;
    return insert(examListTable, record.toMap());
}

qint64 DbHelper::deleteExam(const QString &code)
{
    return remove(examListTable, QStringLiteral("exam_uniquecode = ?"), {code});
}

QList<DbRow> DbHelper::queryAllExamsHistory()
{
    QList<DbRow> rows = query(examHistoryTable, QString(), {}, newestFirst);
    logCount("QueryAllExamsHistory", rows.size());
    return rows;
}

QList<DbRow> DbHelper::queryPausedExamsHistory(const std::optional<QString> &code)
{
    return queryHistoryByState(1, code, "QueryPausedExamsHistory");
}

QList<DbRow> DbHelper::queryDoneExamsHistory(const std::optional<QString> &code)
{
    return queryHistoryByState(0, code, "QueryDoneExamsHistory");
}

QList<DbRow> DbHelper::queryHistoryByState(qint64 notFinish, const std::optional<QString> &code, const char *logLabel)
{
    QList<DbRow> rows;
    if (code && !code->isEmpty())
        rows = query(examHistoryTable, QStringLiteral("not_finish = ? and exam_uniquecode = ?"), {notFinish, *code},
                     newestFirst);
    else
        rows = query(examHistoryTable, QStringLiteral("not_finish = ?"), {notFinish}, newestFirst);
    logCount(logLabel, rows.size());
    return rows;
}

qint64 DbHelper::insertExamHistory(const ExamHistory &record)
{
    if (record.id && *record.id > 0)
        return updateExamHistory(record);
    // A record without a usable id is a new run: the database assigns the id.
    DbRow values = record.toMap();
    DbRow row;
    for (qsizetype i = 0; i < values.size(); ++i)
        row.insert(values.columns().at(i), values.columns().at(i) == QLatin1String("id") ? QVariant() : values.values().at(i));
    return insert(examHistoryTable, row);
}

qint64 DbHelper::updateExamHistory(const ExamHistory &record)
{
    return update(examHistoryTable, record.toMap(), QStringLiteral("id = ?"),
                  {record.id ? QVariant(*record.id) : QVariant()});
}

qint64 DbHelper::deleteExamHistory(const QString &code)
{
    return remove(examHistoryTable, QStringLiteral("exam_uniquecode = ?"), {code});
}

qint64 DbHelper::deleteExamHistoryById(qint64 id)
{
    return remove(examHistoryTable, QStringLiteral("id = ?"), {id});
}

QList<ExamList> DbHelper::queryAllExamRecords()
{
    QList<ExamList> records =
        SqliteRowReader::selectRecords(database(), selectSql(examListTable, QString(), newestFirst), {}, ExamList::fields());
    logCount("QueryAllExams", records.size());
    return records;
}

std::optional<ExamList> DbHelper::queryExamRecordByUniqueCode(const QString &code)
{
    const QList<ExamList> records = SqliteRowReader::selectRecords(
        database(), selectSql(examListTable, QStringLiteral("exam_uniquecode = ?"), QString(), 1), {code}, ExamList::fields());
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

QList<ExamHistory> DbHelper::queryAllExamsHistoryRecords()
{
    QList<ExamHistory> records = SqliteRowReader::selectRecords(database(), selectSql(examHistoryTable, QString(), newestFirst),
                                                                {}, ExamHistory::fields());
    logCount("QueryAllExamsHistory", records.size());
    return records;
}

QList<ExamHistory> DbHelper::queryPausedExamsHistoryRecords(const std::optional<QString> &code)
{
    return queryHistoryRecordsByState(1, code, "QueryPausedExamsHistory");
}

QList<ExamHistory> DbHelper::queryDoneExamsHistoryRecords(const std::optional<QString> &code)
{
    return queryHistoryRecordsByState(0, code, "QueryDoneExamsHistory");
}

QList<ExamHistory> DbHelper::queryHistoryRecordsByState(qint64 notFinish, const std::optional<QString> &code,
                                                        const char *logLabel)
{
    QList<ExamHistory> records;
    if (code && !code->isEmpty())
        records = SqliteRowReader::selectRecords(
            database(), selectSql(examHistoryTable, QStringLiteral("not_finish = ? and exam_uniquecode = ?"), newestFirst),
            {notFinish, *code}, ExamHistory::fields());
    else
        records = SqliteRowReader::selectRecords(
            database(), selectSql(examHistoryTable, QStringLiteral("not_finish = ?"), newestFirst), {notFinish},
            ExamHistory::fields());
    logCount(logLabel, records.size());
    return records;
}

QString DbHelper::selectSql(const QString &table, const QString &where, const QString &orderBy, int limit)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

QList<DbRow> DbHelper::query(const QString &table, const QString &where, const QVariantList &arguments,
                             const QString &orderBy, int limit)
{
    return rawQuery(selectSql(table, where, orderBy, limit), arguments);
}

QList<DbRow> DbHelper::rawQuery(const QString &sql, const QVariantList &arguments)
{
    return SqliteRowReader::select(database(), sql, arguments);
}

qint64 DbHelper::insert(const QString &table, const DbRow &values)
{
    QStringList columns;
    QStringList placeholders;
    for (const QString &column : values.columns()) {
        columns.append(quoted(column));
        placeholders.append(QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
    SqliteStatement statement(database(), sql);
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
    return execute(sql, values.values() + arguments);
}

qint64 DbHelper::remove(const QString &table, const QString &where, const QVariantList &arguments)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where);
    return execute(sql, arguments);
}

qint64 DbHelper::execute(const QString &sql, const QVariantList &arguments)
{
    SqliteStatement statement(database(), sql);
    statement.bind(arguments);
    statement.execute();
    return statement.changes();
}
