// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// The statement helpers the server's stores share. A failed statement marks this thread's
// connection, which AccountStore::connection() then opens afresh, in case the connection is
// what failed (a database that restarted, a network cut). Failures throw AccountStore::Error.
namespace StoreStatements {

bool isPostgres(const QSqlDatabase &db);
// The driver's message without the statement's bound values.
AccountStore::Error failure(const char *what, const QSqlError &error);
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql);
QSqlQuery prepared(const QSqlDatabase &db, const char *sql);
void run(QSqlQuery &query, const char *what);

void noteFailure();
// Whether a statement of this thread failed since the last call; clears the mark.
bool takeFailure();

// A transaction that writes: on SQLite it holds the write lock from its start, so that
// nothing another writer does comes between what it reads and what it writes.
void beginWrite(QSqlDatabase &db, const char *what);
void commit(QSqlDatabase &db, const char *what);
void rollback(QSqlDatabase &db);

} // namespace StoreStatements
