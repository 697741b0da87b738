// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/SqliteRowReader.h"

// Turns the rows of a SELECT into maps that keep each value's stored type, and identifies a row
// that could not be read into a record. The statement is prepared, bound and stepped to its end,
// so the result no longer depends on it.
QList<DbRow> SqliteRowReader::select(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments)
{
    SqliteStatement statement(database, sql);
    statement.bind(arguments);
    const QStringList &columns = statement.columns();
    const qsizetype count = columns.size();
    QList<DbRow> rows;
    while (statement.step()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(statement.value(i));
        rows.append(DbRow(columns, std::move(values)));
    }
    return rows;
}

// The statement must still be on the failing row. Since that row is known to hold a value of a
// wrong type, the id and code are taken only if their own stored types fit, and otherwise keep
// their defaults.
UnreadableRow SqliteRowReader::describeRow(const SqliteStatement &statement, const QString &table, const QString &problem)
{
    UnreadableRow row;
    row.table = table;
    row.problem = problem;
    const int idIndex = int(statement.columns().indexOf(QStringLiteral("id")));
    if (idIndex >= 0) {
        const QVariant id = statement.value(idIndex);
        if (id.typeId() == QMetaType::LongLong)
            row.id = id.toLongLong();
    }
    const int codeIndex = int(statement.columns().indexOf(QStringLiteral("exam_uniquecode")));
    if (codeIndex >= 0) {
        const QVariant code = statement.value(codeIndex);
        if (code.typeId() == QMetaType::QString)
            row.uniqueCode = code.toString();
    }
    return row;
}
