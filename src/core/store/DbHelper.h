// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbRow.h"
#include "core/store/UnreadableRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

class ExamList;
class ExamHistory;

// Owns the one open database, "axosimulator.db" in the "databases" directory below the
// application-support directory, and runs every statement of the two tables. The database is
// opened on first use and stays open; failures throw StoreError to the caller. Where the database
// cannot be written (a read-only data directory) it is opened read-only: the lists still work and
// every change fails with a plain "the library is read-only" message.
class DbHelper
{
public:
    static DbHelper &instance();

    static const QString databaseFileName; // "axosimulator.db"
    static const QString seedResource;     // ":/assets/axosimulator.db"

    // The database file: applicationSupportDirectory()/databases/axosimulator.db.
    static QString databasePath();

    // The open database; opens it on first use, copying the seed when no file exists yet.
    QSqlDatabase database();

    // True when the open database could only be opened for reading.
    bool isReadOnly();
    // Opens the database and throws StoreError saying that the library is read-only when it is.
    void requireWritable();

    // An immediate transaction on the open database (see DbTransaction): takes the write lock
    // at once, so a check and the change it allows are one step for every other process.
    void beginImmediate();
    void commit();
    void rollback();
    bool inTransaction();

    // The list queries read the rows straight into records. A row whose values fail the type
    // checks of ExamList::fromMap and ExamHistory::fromMap is left out of a list, logged with its
    // id and unique code and kept in lastUnreadableRows(); the lookup of one exam throws
    // StoreError naming the row.
    QList<ExamList> queryAllExams();
    std::optional<ExamList> queryExamByUniqueCode(const QString &code);
    // The exam's row with every field that can be read (the others absent), for removing a row
    // that the checks refuse.
    std::optional<ExamList> queryReadableExamByUniqueCode(const QString &code);
    // 0 when an exam with exactly this unique code is already stored, else the new row id. The
    // check and the insert are one immediate transaction (or part of the open one).
    qint64 insertExam(const ExamList &record);
    qint64 deleteExam(const QString &code);

    // Every run newest first, with the columns a list of runs reads (ExamHistory::listedColumns);
    // the stored copies are read when a run is opened (ListingQueries::runById).
    QList<ExamHistory> queryAllExamsHistory();
    // Every run newest first with all its columns, the stored copies included.
    QList<ExamHistory> queryAllExamsHistoryWithCopies();
    // Paused (not_finish 1) or finished (not_finish 0) runs, newest first; a code that is
    // absent or empty means all exams.
    QList<ExamHistory> queryPausedExamsHistory(const std::optional<QString> &code = std::nullopt);
    QList<ExamHistory> queryDoneExamsHistory(const std::optional<QString> &code = std::nullopt);
    // Updates the row of a record with a positive id, else inserts it: rows updated or new id.
    qint64 insertExamHistory(const ExamHistory &record);
    qint64 updateExamHistory(const ExamHistory &record);
    qint64 deleteExamHistory(const QString &code);
    qint64 deleteExamHistoryById(qint64 id);

    // The rows the last list query left out.
    const QList<UnreadableRow> &lastUnreadableRows() const { return m_unreadable; }

    // Closes the open database; the next operation opens it again (tests point the data
    // directory elsewhere in between).
    static void reset();

    // A connection of a worker thread's own to the library's file (the write-ahead log and the
    // busy wait as the open database has them): while it lives, DbHelper's statements on this
    // thread run on it. The path comes from database().databaseName() on the thread that
    // opened the library. Throws StoreError when the file cannot be opened for writing.
    class ThreadConnection
    {
    public:
        explicit ThreadConnection(const QString &path);
        ~ThreadConnection();
        ThreadConnection(const ThreadConnection &) = delete;
        ThreadConnection &operator=(const ThreadConnection &) = delete;

    private:
        QString m_name;
    };

private:
    DbHelper() = default;

    QList<ExamHistory> queryAllRuns(const QStringList &columns);
    QList<ExamHistory> queryHistoryByState(qint64 notFinish, const std::optional<QString> &code, const char *logLabel);

    // The thin layer below the statements. Table names, conditions and orders are fixed texts
    // of this class; every value is bound.
    // No columns: all of them.
    static QString selectSql(const QString &table, const QString &where, const QString &orderBy, int limit = -1,
                             const QStringList &columns = {});
    QList<DbRow> rawQuery(const QString &sql, const QVariantList &arguments);
    qint64 insert(const QString &table, const DbRow &values);
    qint64 update(const QString &table, const DbRow &values, const QString &where, const QVariantList &arguments);
    qint64 remove(const QString &table, const QString &where, const QVariantList &arguments);
    // Removes the runs `where` selects with the rows derived from them (RunDerivedTables).
    qint64 removeRuns(const QString &where, const QVariantList &arguments);

    // Runs a statement without rows: the number of rows it changed.
    qint64 execute(const QString &sql, const QVariantList &arguments);

    static QSqlDatabase openDatabase();
    // Opens path and checks that it holds both tables: empty text, or why it is not usable.
    static QString tryOpen(QSqlDatabase &db, const QString &path, const QString &connectOptions);
    static QSqlDatabase openReadOnly(const QString &path, const QString &readWriteFailure);
    static void copySeed(const QString &path);
    static void useWriteAheadLog(const QSqlDatabase &db);
    // Runs a statement that is not a query (BEGIN, COMMIT) on the open database.
    void runCommand(const QString &sql);
    void noteUnreadable(const QList<UnreadableRow> &rows);

    QList<UnreadableRow> m_unreadable;

    static inline std::optional<QSqlDatabase> s_database;
    // The connection of a ThreadConnection on this thread.
    static inline thread_local std::optional<QSqlDatabase> t_database;
    // Why the open database is read-only; empty when it can be written.
    static inline QString s_readOnlyReason;
    // The SQLite result code of the last failed attempt of tryOpen.
    static inline int s_lastOpenError = 0;
};
