// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpDate.h"

#include <QLocale>
#include <QTimeZone>

namespace {

const QString pattern = QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'");

} // namespace

QByteArray HttpDate::format(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), pattern).toLatin1();
}

QDateTime HttpDate::parse(const QByteArray &text)
{
    QDateTime time = QLocale::c().toDateTime(QString::fromLatin1(text.trimmed()), pattern);
    // The quoted 'GMT' is matched as plain letters, so the parsed value counts as local time;
    // setTimeSpec relabels it as UTC and keeps the clock digits, where toUTC would shift them.
    if (time.isValid())
        time.setTimeSpec(Qt::UTC);
    return time;
}
