#pragma once

#include "core/store/DbRow.h"
#include "core/store/RecordField.h"
#include "core/store/SqliteStatement.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Runs one SELECT and reads every row, either as row maps with each value's stored type (integer
// as qint64, real as double, text as QString, blob as QByteArray, NULL as a null QVariant) or
// straight into records through their field table, with the checks of their fromMap: a column the
// result lacks leaves the field absent, a value of another stored type throws StoreError.
class SqliteRowReader
{
public:
    static QList<DbRow> select(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments);

    template <typename Record>
    static QList<Record> selectRecords(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments,
                                       const QList<RecordField<Record>> &fields)
    {
        SqliteStatement statement(database, sql);
        statement.bind(arguments);
        // Each field's column in the result, looked up once.
        QList<int> indexes;
        indexes.reserve(fields.size());
        for (const RecordField<Record> &field : fields)
            indexes.append(int(statement.columns().indexOf(field.column)));
        QList<Record> records;
        while (statement.step()) {
            Record &record = records.emplaceBack();
            for (qsizetype i = 0; i < fields.size(); ++i) {
                if (indexes.at(i) >= 0)
                    fields.at(i).read(record, statement, indexes.at(i));
            }
        }
        return records;
    }
};
