// SPDX-License-Identifier: GPL-3.0-or-later
#include "RangeHeader.h"

#include <optional>

namespace {

std::optional<qint64> number(const QByteArray &digits)
{
    // The largest 18-digit number fits a qint64, so the conversion below cannot overflow. Signs
    // and spaces are refused by the loop.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

} // namespace

RangeHeader::Request RangeHeader::parse(const QByteArray &header, qint64 size)
{
    const QByteArray text = header.trimmed();
    if (!text.startsWith("bytes="))
        return {};
    const QByteArray byteRange = text.mid(6).trimmed();
    if (byteRange.contains(','))
        return {};
    const qsizetype dash = byteRange.indexOf('-');
    if (dash < 0)
        return {};
    const QByteArray from = byteRange.left(dash).trimmed();
    const QByteArray to = byteRange.mid(dash + 1).trimmed();
    if (from.isEmpty()) {
        // The last n bytes.
        const auto suffix = number(to);
        if (!suffix)
            return {};
        if (*suffix == 0 || size == 0)
            return {Kind::Unsatisfiable};
        // Of 1000 bytes, "-200" gives 800 to 999, and "-5000" is cut to the whole 0 to 999.
        return {Kind::Part, qMax<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = number(from);
    if (!first)
        return {};
    std::optional<qint64> last = size - 1;
    if (!to.isEmpty()) {
        last = number(to);
        // Tested before the size, so a reversed range such as "2000-1500" asks for the whole body
        // even when both numbers lie past the end.
        if (!last || *last < *first)
            return {};
    }
    // With an empty body every first byte is past the end, so the -1 that `last` then starts from
    // is never returned.
    if (*first >= size)
        return {Kind::Unsatisfiable};
    // An end past the body is cut: "900-5000" of 1000 bytes gives 900 to 999.
    return {Kind::Part, *first, qMin(*last, size - 1)};
}
