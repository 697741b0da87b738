// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbRow.h"

#include <QString>

#include <optional>

// Reads one column of a row with the type the record declares. NULL or a missing column is
// absent; a value of another stored type (a real number or a blob where an integer belongs, a
// number where text belongs) throws StoreError.
class DbValue
{
public:
    DbValue() = delete;

    static std::optional<qint64> integer(const DbRow &row, const QString &column);
    static std::optional<QString> text(const DbRow &row, const QString &column);

    // The value written for a field: NULL when absent. Present text is never NULL, also when
    // it is a null QString (the driver would bind that as NULL).
    static QVariant of(const std::optional<qint64> &value) { return value ? QVariant(*value) : QVariant(); }
    static QVariant of(const std::optional<QString> &value)
    {
        if (!value)
            return QVariant();
        return value->isNull() ? QVariant(QStringLiteral("")) : QVariant(*value);
    }

    // Throws the StoreError of a column holding `value` where `expected` ("an integer", "text")
    // belongs.
    [[noreturn]] static void wrongType(const QString &column, const QVariant &value, const char *expected);

    // How a stored value is named in error messages: "an integer", "a real number", ...
    static QString describe(const QVariant &value);
};
