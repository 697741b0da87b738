// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbRow.h"

// Keeps names and values in two parallel lists, so a value is found by the index of its name.
DbRow::DbRow(QStringList columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
    Q_ASSERT(m_columns.size() == m_values.size());
}

void DbRow::insert(const QString &column, const QVariant &value)
{
    m_columns.append(column);
    m_values.append(value);
}

const QVariant &DbRow::value(const QString &column) const
{
    // Static, because a reference to it is returned.
    static const QVariant missing;
    const qsizetype index = m_columns.indexOf(column);
    return index < 0 ? missing : m_values.at(index);
}
