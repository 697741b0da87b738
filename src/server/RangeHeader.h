// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The byte range a Range header asks of a body of a known size. Only one range of bytes is
// served; a header that is malformed, names another unit or several ranges asks for the whole
// body (a server may always answer those in full).
class RangeHeader
{
public:
    enum class Kind { Whole, Part, Unsatisfiable };

    struct Request
    {
        Kind kind = Kind::Whole;
        qint64 first = 0; // inclusive, when Part
        qint64 last = 0;  // inclusive, when Part
    };

    RangeHeader() = delete;

    static Request parse(const QByteArray &header, qint64 size);
};
