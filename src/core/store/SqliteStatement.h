// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on the SQLite connection behind a Qt SQL database, used straight through
// the library: texts are bound and read as UTF-8 (the Qt driver goes through UTF-16, which SQLite
// converts again, and that dominates long texts). Values are read with their stored type.
// Every failure throws StoreError naming the statement.
class SqliteStatement
{
public:
    // Kept: the prepared statement is kept for the next statement of the same text on the same
    // connection in this thread (preparing dominates short statements run once per row). Whoever
    // closes a connection that kept statements calls dropKept first.
    enum class Reuse { Once, Kept };

    SqliteStatement(const QSqlDatabase &database, const QString &sql, Reuse reuse = Reuse::Once);
    // Finalizes the statements this thread kept for the connection.
    static void dropKept(const QSqlDatabase &database);
    // The SQLite connection behind an open Qt SQL database; throws StoreError for anything else.
    static sqlite3 *connection(const QSqlDatabase &database);
    // True when the database holds a table of that name.
    static bool tableExists(const QSqlDatabase &database, const QString &table);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the arguments to the placeholders in order: integers and booleans as integers, a
    // double as real, a QByteArray as blob, NULL for a null QVariant, anything else as text.
    void bind(const QVariantList &arguments);

    // Runs to the next row: true while there is one, false when the statement has finished.
    bool step();
    // Runs a statement that returns no rows.
    void execute();
    // Makes the statement ready to be bound and run again.
    void reset();

    const QStringList &columns() const { return m_columns; }

    // The value of a column of the current row with its stored type: integer as qint64, real as
    // double, text as QString (empty text is an empty, not a null, QString), blob as QByteArray,
    // NULL as a null QVariant.
    QVariant value(int column) const;
    // The same for columns that must hold an integer or text (or NULL); any other stored type
    // throws StoreError naming `name`.
    std::optional<qint64> integer(int column, const QString &name) const;
    std::optional<QString> text(int column, const QString &name) const;

    // Of the last statement run on the connection.
    qint64 changes() const;
    qint64 lastInsertId() const;

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_connection = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    Reuse m_reuse = Reuse::Once;
    QString m_sql;
    QStringList m_columns;
    // The UTF-8 texts and blobs bound without a copy by SQLite; they live as long as the statement.
    std::vector<QByteArray> m_bound;
};
