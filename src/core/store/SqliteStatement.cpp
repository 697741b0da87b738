// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/SqliteStatement.h"

#include "core/store/DbValue.h"
#include "core/store/StoreError.h"

#include <QHash>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

// Runs SQLite statements directly on the connection inside a Qt database object. The constructor
// takes a prepared statement from a store kept per thread or prepares a new one; bind, step and
// the column readers then work on it, and the destructor finalizes it or puts it back. The readers
// look at the statement's current row, so they need a step that returned true before them. Error
// codes from preparing, binding and stepping end in fail, which throws.
sqlite3 *connectionOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The handle is a QVariant that holds the pointer itself, so its type name has to match before
    // constData is cast; another driver's handle would be read as a wrong pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw StoreError(QStringLiteral("the database is not an SQLite connection"));
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw StoreError(QStringLiteral("the database is not open"));
    return connection;
}

// Statements kept for reuse, per connection and text; each thread keeps its own.
struct KeptStatement
{
    sqlite3_stmt *statement;
    QStringList columns;
};
using KeptKey = std::pair<sqlite3 *, QString>;

// A connection is only closed once every statement on it is finalized: what a thread still keeps
// when it ends is finalized then, so that the connections closed after it (the library's own at
// the end of the process) are closed and not left open.
struct KeptStatements : QHash<KeptKey, std::vector<KeptStatement>>
{
    KeptStatements() = default;
    KeptStatements(const KeptStatements &) = delete;
    KeptStatements &operator=(const KeptStatements &) = delete;
    ~KeptStatements()
    {
        for (const std::vector<KeptStatement> &statements : std::as_const(*this))
            for (const KeptStatement &statement : statements)
                sqlite3_finalize(statement.statement);
    }
};
thread_local KeptStatements kept;

} // namespace

sqlite3 *SqliteStatement::connection(const QSqlDatabase &database)
{
    return connectionOf(database);
}

SqliteStatement::SqliteStatement(const QSqlDatabase &database, const QString &sql, Reuse reuse)
    : m_connection(connectionOf(database))
    , m_reuse(reuse)
    , m_sql(sql)
{
    // A reused statement leaves the store while it is in use. A second object with the same text
    // made meanwhile finds the list empty and prepares its own; both go back later, and the list
    // then holds two.
    if (reuse == Reuse::Kept) {
        const auto found = kept.find(KeptKey(m_connection, sql));
        if (found != kept.end() && !found->empty()) {
            m_statement = found->back().statement;
            m_columns = std::move(found->back().columns);
            found->pop_back();
            return;
        }
    }
    const QByteArray sqlText = sql.toUtf8();
    // The length is in bytes of UTF-8. The tail pointer is not asked for, so of a text with
    // several statements just the first is run.
    if (sqlite3_prepare_v2(m_connection, sqlText.constData(), int(sqlText.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
    if (!m_statement)
        return; // only a comment or white space: no rows
    const int count = sqlite3_column_count(m_statement);
    m_columns.reserve(count);
    for (int i = 0; i < count; ++i)
        m_columns.append(QString::fromUtf8(sqlite3_column_name(m_statement, i)));
}

bool SqliteStatement::tableExists(const QSqlDatabase &database, const QString &table)
{
    // The comparison is case-sensitive, unlike SQLite's own lookup of table names, and views do
    // not count.
    SqliteStatement statement(database, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    statement.bind({table});
    return statement.step();
}

SqliteStatement::~SqliteStatement()
{
    if (m_reuse == Reuse::Kept && m_statement) {
        // The reset ends a read left unfinished, which could otherwise hold its lock while the
        // statement lies in the store. The bindings go too, because they point into m_bound, which
        // is destroyed right after this body.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        kept[KeptKey(m_connection, m_sql)].push_back({m_statement, std::move(m_columns)});
        return;
    }
    sqlite3_finalize(m_statement);
}

void SqliteStatement::dropKept(const QSqlDatabase &database)
{
    if (kept.isEmpty() || !database.isOpen())
        return;
    sqlite3 *connection = connectionOf(database);
    for (auto it = kept.begin(); it != kept.end();) {
        if (it.key().first == connection) {
            for (const KeptStatement &statement : *it)
                sqlite3_finalize(statement.statement);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

void SqliteStatement::fail() const
{
    // Both values go in through one arg call, so a %2 inside the SQL text is not taken for a
    // placeholder.
    throw StoreError(QStringLiteral("%1 failed: %2").arg(m_sql, QString::fromUtf8(sqlite3_errmsg(m_connection))));
}

void SqliteStatement::bind(const QVariantList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &value = arguments.at(i);
        // SQLite counts placeholders from 1, so argument 0 goes to the first. An argument beyond
        // the last placeholder gives an error and throws; placeholders without an argument stay
        // NULL on a fresh or reset statement.
        const int index = i + 1;
        int result = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            result = sqlite3_bind_null(m_statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                result = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
                result = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                // SQLITE_STATIC makes SQLite keep the pointer, so the bytes must outlive the
                // binding. Growth of m_bound moves the QByteArray objects but not their buffers,
                // so earlier pointers stay valid.
                const QByteArray &bytes = m_bound.emplace_back(value.toByteArray());
                result = sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
                break;
            }
            default: {
                const QByteArray &text = m_bound.emplace_back(value.toString().toUtf8());
                result = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_STATIC,
                                             SQLITE_UTF8);
                break;
            }
            }
        }
        if (result != SQLITE_OK)
            fail();
    }
}

bool SqliteStatement::step()
{
    if (!m_statement)
        return false;
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        fail();
    }
}

void SqliteStatement::execute()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // Unbinding comes before m_bound is cleared, since the bindings point into its buffers.
    sqlite3_clear_bindings(m_statement);
    m_bound.clear();
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT: {
        // The text is fetched before its size: the fetch may convert it to UTF-8, and
        // sqlite3_column_bytes then gives the length of that form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        return QVariant(size == 0 ? QStringLiteral("") : QString::fromUtf8(text, size));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant();
    }
}

std::optional<qint64> SqliteStatement::integer(int column, const QString &name) const
{
    // The stored type is checked first because SQLite would convert silently: the text 'abc' read
    // as an integer gives 0.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_NULL:
        return std::nullopt;
    default:
        DbValue::wrongType(name, value(column), "an integer");
    }
}

std::optional<QString> SqliteStatement::text(int column, const QString &name) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        return size == 0 ? QStringLiteral("") : QString::fromUtf8(text, size);
    }
    case SQLITE_NULL:
        return std::nullopt;
    default:
        DbValue::wrongType(name, value(column), "text");
    }
}

qint64 SqliteStatement::changes() const
{
    // The counter belongs to the connection, so another INSERT, UPDATE or DELETE run in between
    // replaces it; a SELECT leaves it alone.
    return sqlite3_changes64(m_connection);
}

qint64 SqliteStatement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_connection);
}
