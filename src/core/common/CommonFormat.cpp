// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Floor modulo: always from 0 up to, not including, the divisor.
qint64 floorMod(qint64 value, qint64 divisor)
{
    // The % operator takes the sign of the dividend, so -1 % 60 gives -1; adding the divisor turns
    // that into 59. This relies on a positive divisor, as both callers pass.
    const qint64 rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

// Hours are not wrapped at 24, while minutes and seconds are remainders. For 3725 the parts are
// 3725 / 3600 = 1, 125 / 60 = 2 and 5, giving "01:02:05".
QString Common::ConstructTime(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = floorMod(seconds, 3600) / 60;
    const qint64 secs = floorMod(seconds, 60);
    return _formatTime(hours) + u':' + _formatTime(minutes) + u':' + _formatTime(secs);
}

QString Common::_formatTime(qint64 number)
{
    const QString text = QString::number(number);
    return number < 10 ? u'0' + text : text;
}

QString Common::formatDatetimeEn(qint64 milliseconds)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    const QDate date = local.date();
    const QTime time = local.time();
    return _formatEnMonth(date.month()) + u' ' + _formatTime(date.day()) + QStringLiteral(" , ")
        + QString::number(date.year()) + QStringLiteral("   ") + _formatTime(time.hour()) + u':'
        + _formatTime(time.minute());
}

QString Common::_formatEnMonth(int month)
{
    // The "-" fills index 0, so months 1 to 12 index the list directly. It also stands for month
    // 0, which an invalid QDate reports, and for numbers outside the list.
    static const QStringList months =
        QStringLiteral("-,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec").split(u',');
    if (month < 0 || month >= months.size())
        return months.first();
    return months.at(month);
}
