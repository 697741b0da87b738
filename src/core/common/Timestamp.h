// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

// A point in time with microsecond precision, local or UTC. QDateTime stops at milliseconds,
// and the stored profile and the login validity are exact to the microsecond.
class Timestamp
{
public:
    Timestamp() = default;

    static Timestamp now();
    static Timestamp fromMicrosSinceEpoch(qint64 micros, bool utc = false);
    static Timestamp fromDateTime(const QDateTime &dateTime);

    // The written form ("2024-03-05 14:07:09.123", "...123456", "...Z") and ISO 8601 forms in
    // general ("2024-03-05T14:07:09+02:00", "2024-03-05"). A time with an offset is UTC.
    static std::optional<Timestamp> parse(const QString &text);

    // yyyy-MM-dd HH:mm:ss.mmm, three more digits only when the microseconds are not zero,
    // "Z" only for a UTC value.
    QString toText() const;

    qint64 microsSinceEpoch() const { return m_micros; }
    bool isUtc() const { return m_utc; }
    QDateTime toDateTime() const;
    Timestamp addMicros(qint64 micros) const { return fromMicrosSinceEpoch(m_micros + micros, m_utc); }

    friend bool operator==(const Timestamp &a, const Timestamp &b)
    {
        return a.m_micros == b.m_micros && a.m_utc == b.m_utc;
    }
    friend std::strong_ordering operator<=>(const Timestamp &a, const Timestamp &b)
    {
        return a.m_micros <=> b.m_micros;
    }

private:
    qint64 m_micros = 0;
    bool m_utc = false;
};
