// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One row of a table: column names with their values, in column order. A NULL value is a null
// QVariant. Rows read by one query share one list of column names.
class DbRow
{
public:
    DbRow() = default;
    DbRow(QStringList columns, QVariantList values);

    // Appends a column; used to build the rows that are written.
    void insert(const QString &column, const QVariant &value);

    bool contains(const QString &column) const { return m_columns.contains(column); }
    // The value of the column, or an invalid QVariant when the row has no such column.
    const QVariant &value(const QString &column) const;

    const QStringList &columns() const { return m_columns; }
    const QVariantList &values() const { return m_values; }
    qsizetype size() const { return m_columns.size(); }

    friend bool operator==(const DbRow &a, const DbRow &b)
    {
        return a.m_columns == b.m_columns && a.m_values == b.m_values;
    }

private:
    QStringList m_columns;
    QVariantList m_values;
};

Q_DECLARE_TYPEINFO(DbRow, Q_RELOCATABLE_TYPE);
