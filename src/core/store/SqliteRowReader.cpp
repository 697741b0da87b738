#include "core/store/SqliteRowReader.h"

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
