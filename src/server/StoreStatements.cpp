// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreStatements.h"

namespace StoreStatements {

namespace {
// Wraps the Qt SQL calls so that a failed prepare, exec, begin or commit throws
// AccountStore::Error and sets this flag, which takeFailure() reads and clears. Each thread has
// its own flag, so a failure on one is not reported to another.
thread_local bool statementFailed = false;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

AccountStore::Error failure(const char *what, const QSqlError &error)
{
    return AccountStore::Error(std::string(what) + ": " + error.text().toStdString());
}

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        statementFailed = true;
        throw failure("prepare", query.lastError());
    }
    return query;
}

QSqlQuery prepared(const QSqlDatabase &db, const char *sql)
{
    return prepared(db, QString::fromLatin1(sql));
}

void run(QSqlQuery &query, const char *what)
{
    if (!query.exec()) {
        statementFailed = true;
        throw failure(what, query.lastError());
    }
}

void noteFailure()
{
    statementFailed = true;
}

bool takeFailure()
{
    const bool failed = statementFailed;
    statementFailed = false;
    return failed;
}

void beginWrite(QSqlDatabase &db, const char *what)
{
    // IMMEDIATE takes SQLite's write lock at the start. With a plain BEGIN two writers could both
    // read first, and one would then fail when it came to write.
    if (isPostgres(db) ? !db.transaction() : !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        statementFailed = true;
        throw failure(what, db.lastError());
    }
}

void commit(QSqlDatabase &db, const char *what)
{
    if (isPostgres(db) ? !db.commit() : !QSqlQuery(db).exec(QStringLiteral("COMMIT"))) {
        statementFailed = true;
        throw failure(what, db.lastError());
    }
}

// Neither throws nor sets the flag, so a catch block can call it and still rethrow the first
// error.
void rollback(QSqlDatabase &db)
{
    if (isPostgres(db))
        db.rollback();
    else
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

} // namespace StoreStatements
