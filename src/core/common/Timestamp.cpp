// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Timestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <chrono>

namespace {

// Keeps a time as whole microseconds since the epoch plus a UTC flag, and converts it to and from
// QDateTime and text. QDateTime carries the calendar work down to milliseconds, and the last three
// digits are handled separately. Both toDateTime() and toText() split the count with the same
// floor division, so the two parts also fit together before 1970.
qint64 floorDiv(qint64 a, qint64 b)
{
    // Plain division rounds toward zero; one is taken off when there is a remainder and the signs
    // differ. So -1500 / 1000 gives -2 rather than -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

Timestamp Timestamp::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return fromMicrosSinceEpoch(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

Timestamp Timestamp::fromMicrosSinceEpoch(qint64 micros, bool utc)
{
    Timestamp t;
    t.m_micros = micros;
    t.m_utc = utc;
    return t;
}

Timestamp Timestamp::fromDateTime(const QDateTime &dateTime)
{
    // Only the spec Qt::UTC sets the flag; a QDateTime with any other spec keeps its instant but
    // counts as local.
    return fromMicrosSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000, dateTime.timeSpec() == Qt::UTC);
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), m_utc ? Qt::UTC : Qt::LocalTime);
}

QString Timestamp::toText() const
{
    QString text = toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // What the millisecond text leaves out, from 0 to 999. For -1500 this is -1500 + 2000 = 500,
    // which belongs to millisecond -2.
    const qint64 micros = m_micros - floorDiv(m_micros, 1000) * 1000;
    if (micros != 0)
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    if (m_utc)
        text += QLatin1Char('Z');
    return text;
}

std::optional<Timestamp> Timestamp::parse(const QString &text)
{
    // Separators are optional, so "20240305" matches as well as "2024-03-05". Minutes need hours,
    // seconds need minutes, and a fraction needs seconds.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"                    // date
        R"((?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)?)" // time, fraction
        R"(\s*(Z|z|[+-]\d\d(?::?\d\d)?)?$)"));                   // zone
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // A group that did not take part captures an empty string, which toInt() reads as 0, so a date
    // alone means midnight.
    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.captured(6).toInt();
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // Digits after the sixth are cut off, not rounded, and shorter fractions are filled with zeros
    // on the right: "5" becomes 500000 microseconds.
    QString fraction = match.captured(7).left(6);
    const qint64 fractionMicros = fraction.isEmpty() ? 0 : fraction.leftJustified(6, QLatin1Char('0')).toLongLong();

    const QString zone = match.captured(8);
    QDateTime dateTime;
    bool utc = false;
    if (zone.isEmpty()) {
        dateTime = QDateTime(date, time, Qt::LocalTime);
    } else {
        utc = true;
        int offsetSeconds = 0;
        if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
            // Without the colon, "+02:00" and "+0200" have the same digit positions; "+02" has
            // size 3 and so gets 0 minutes.
            const QString digits = QString(zone).remove(QLatin1Char(':'));
            const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
            const int hours = digits.mid(1, 2).toInt();
            const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
            offsetSeconds = sign * (hours * 3600 + minutes * 60);
        }
        // The offset is taken away to reach UTC: 14:07 at +02:00 becomes 12:07.
        dateTime = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
    }
    if (!dateTime.isValid())
        return std::nullopt;
    return fromMicrosSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000 + fractionMicros, utc);
}
