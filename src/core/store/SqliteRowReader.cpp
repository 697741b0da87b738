#include "core/store/SqliteRowReader.h"

#include "core/store/StoreError.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>

namespace {

struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

sqlite3 *connectionOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw StoreError(QStringLiteral("the database is not an SQLite connection"));
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw StoreError(QStringLiteral("the database is not open"));
    return connection;
}

[[noreturn]] void fail(sqlite3 *connection, const QString &sql)
{
    throw StoreError(QStringLiteral("%1 failed: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(connection))));
}

void bind(sqlite3 *connection, sqlite3_stmt *statement, int index, const QVariant &value, const QString &sql)
{
    int result = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        result = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            result = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
            result = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            break;
        }
        }
    }
    if (result != SQLITE_OK)
        fail(connection, sql);
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return QVariant(size == 0 ? QStringLiteral("") : QString::fromUtf8(text, size));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant();
    }
}

} // namespace

QList<DbRow> SqliteRowReader::select(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments)
{
    sqlite3 *connection = connectionOf(database);
    const QByteArray sqlText = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(connection, sqlText.constData(), int(sqlText.size()), &prepared, nullptr) != SQLITE_OK)
        fail(connection, sql);
    const Statement statement(prepared);
    if (!statement)
        return {}; // only a comment or white space
    for (int i = 0; i < arguments.size(); ++i)
        bind(connection, statement.get(), i + 1, arguments.at(i), sql);

    const int count = sqlite3_column_count(statement.get());
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(statement.get(), i)));

    QList<DbRow> rows;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            fail(connection, sql);
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(columnValue(statement.get(), i));
        rows.append(DbRow(columns, std::move(values)));
    }
    return rows;
}
