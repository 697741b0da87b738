// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamCode.h"

namespace {

// The same characters as the SQL condition's char(...).
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

QString ExamCode::normalized(const QString &code)
{
    qsizetype first = 0;
    qsizetype end = code.size();
    // Blanks inside stay: "\tA 1 \n" becomes "A 1". With blanks alone, first reaches end and the
    // result is empty.
    while (first < end && isBlank(code.at(first)))
        ++first;
    while (end > first && isBlank(code.at(end - 1)))
        --end;
    return code.mid(first, end - first);
}

bool ExamCode::same(const std::optional<QString> &stored, const QString &wanted)
{
    // An absent code matches nothing, like NULL in SQL.
    return stored && normalized(*stored) == normalized(wanted);
}

QString ExamCode::sqlMatches(const QString &column)
{
    // Trims just the column, so callers must bind normalized(code).
    return QStringLiteral("trim(%1, char(32, 9, 10, 11, 12, 13)) = ?").arg(column);
}
