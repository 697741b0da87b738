// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbRow.h"
#include "core/store/RecordField.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"
#include "core/store/UnreadableRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Runs one SELECT and reads every row, either as row maps with each value's stored type (integer
// as qint64, real as double, text as QString, blob as QByteArray, NULL as a null QVariant) or
// straight into records through their field table, with the checks of their fromMap: a column the
// result lacks leaves the field absent, a value of another stored type throws StoreError, or, when
// the caller collects unreadable rows, leaves that row out and names it there.
class SqliteRowReader
{
public:
    static QList<DbRow> select(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments);

    template <typename Record>
    static QList<Record> selectRecords(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments,
                                       const QList<RecordField<Record>> &fields, QList<UnreadableRow> *unreadable = nullptr,
                                       const QString &table = QString())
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
            try {
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    if (indexes.at(i) >= 0)
                        fields.at(i).read(record, statement, indexes.at(i));
                }
            } catch (const StoreError &error) {
                if (!unreadable)
                    throw;
                records.removeLast();
                unreadable->append(describeRow(statement, table, error.message()));
            }
        }
        return records;
    }

    // Reads every field that holds a value of its type; a field that does not is left absent
    // and named in problems.
    template <typename Record>
    static QList<Record> selectReadableFields(const QSqlDatabase &database, const QString &sql,
                                              const QVariantList &arguments, const QList<RecordField<Record>> &fields,
                                              QStringList &problems)
    {
        SqliteStatement statement(database, sql);
        statement.bind(arguments);
        QList<Record> records;
        while (statement.step()) {
            Record &record = records.emplaceBack();
            for (const RecordField<Record> &field : fields) {
                const int index = int(statement.columns().indexOf(field.column));
                if (index < 0)
                    continue;
                try {
                    field.read(record, statement, index);
                } catch (const StoreError &error) {
                    problems.append(error.message());
                }
            }
        }
        return records;
    }

private:
    // The id and unique code of the statement's current row, as far as they are readable.
    static UnreadableRow describeRow(const SqliteStatement &statement, const QString &table, const QString &problem);
};
