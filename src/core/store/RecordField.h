// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbRow.h"
#include "core/store/DbValue.h"
#include "core/store/SqliteStatement.h"

#include <QString>

#include <optional>
#include <variant>

// One field of a stored record and its column: an integer or a text field, reached through a
// pointer to member. A record's table of fields gives its columns in order and serves toMap,
// fromMap and the direct reading of a statement's rows alike.
template <typename Record>
class RecordField
{
public:
    using Integer = std::optional<qint64> Record::*;
    using Text = std::optional<QString> Record::*;

    RecordField(QString column, Integer field)
        : column(std::move(column))
        , m_field(field)
    {
    }
    RecordField(QString column, Text field)
        : column(std::move(column))
        , m_field(field)
    {
    }

    QString column;

    QVariant valueOf(const Record &record) const
    {
        if (const Integer *integer = std::get_if<Integer>(&m_field))
            return DbValue::of(record.**integer);
        return DbValue::of(record.*std::get<Text>(m_field));
    }

    void readMap(Record &record, const DbRow &row) const
    {
        if (const Integer *integer = std::get_if<Integer>(&m_field))
            record.**integer = DbValue::integer(row, column);
        else
            record.*std::get<Text>(m_field) = DbValue::text(row, column);
    }

    // Whether the field holds an integer (else text), and setting it straight.
    bool holdsInteger() const { return std::holds_alternative<Integer>(m_field); }
    void setInteger(Record &record, std::optional<qint64> value) const { record.*std::get<Integer>(m_field) = value; }
    void setText(Record &record, std::optional<QString> value) const
    {
        record.*std::get<Text>(m_field) = std::move(value);
    }

    void read(Record &record, const SqliteStatement &statement, int index) const
    {
        if (const Integer *integer = std::get_if<Integer>(&m_field))
            record.**integer = statement.integer(index, column);
        else
            record.*std::get<Text>(m_field) = statement.text(index, column);
    }

    static QStringList columns(const QList<RecordField> &fields)
    {
        QStringList names;
        names.reserve(fields.size());
        for (const RecordField &field : fields)
            names.append(field.column);
        return names;
    }

    static DbRow toMap(const Record &record, const QList<RecordField> &fields, const QStringList &columns)
    {
        QVariantList values;
        values.reserve(fields.size());
        for (const RecordField &field : fields)
            values.append(field.valueOf(record));
        return DbRow(columns, std::move(values));
    }

    static Record fromMap(const DbRow &row, const QList<RecordField> &fields)
    {
        Record record;
        for (const RecordField &field : fields)
            field.readMap(record, row);
        return record;
    }

private:
    std::variant<Integer, Text> m_field;
};
