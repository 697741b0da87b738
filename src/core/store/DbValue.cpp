// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbValue.h"

#include "core/store/StoreError.h"

#include <limits>

// Turns a column's QVariant into an optional of the wanted type by looking at the type it really
// holds, without QVariant's own lenient conversions. Both readers return nullopt for an absent
// value and end in wrongType() for a foreign one, which words its error with describe().
void DbValue::wrongType(const QString &column, const QVariant &value, const char *expected)
{
    throw StoreError(QStringLiteral("column %1 holds %2 where %3 is expected")
                         .arg(column, describe(value), QLatin1String(expected)));
}
std::optional<qint64> DbValue::integer(const DbRow &row, const QString &column)
{
    const QVariant &value = row.value(column);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // An unsigned value is taken only if it fits: 9223372036854775807 passes, one more leaves
        // the switch and throws.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return value.toLongLong();
        break;
    default:
        break;
    }
    // Never returns, so no return statement has to follow.
    wrongType(column, value, "an integer");
}

std::optional<QString> DbValue::text(const DbRow &row, const QString &column)
{
    const QVariant &value = row.value(column);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The exact type is checked because toString() would also turn the number 5 into "5".
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    wrongType(column, value, "text");
}

QString DbValue::describe(const QVariant &value)
{
    // Comes first, since a null QVariant can still carry a type such as QString.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("an integer");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("a real number");
    case QMetaType::QByteArray:
        return QStringLiteral("a blob");
    case QMetaType::QString:
        return QStringLiteral("text");
    default:
        return QStringLiteral("a value of type %1").arg(QLatin1String(value.typeName()));
    }
}
