// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>

// Dates in HTTP headers ("Sun, 06 Nov 1994 08:49:37 GMT"), always in English and UTC.
class HttpDate
{
public:
    HttpDate() = delete;

    static QByteArray format(const QDateTime &time);
    // An invalid QDateTime when the text is no date of that form.
    static QDateTime parse(const QByteArray &text);
};
