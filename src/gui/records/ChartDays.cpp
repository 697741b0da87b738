// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ChartDays.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// Turns a time span into a chart axis: the span is widened, rounded out to whole days and cut into
// at most four equal steps, with a label at each step's midnight.
constexpr qint64 dayMsecs = qint64(24) * 3600 * 1000;
constexpr qint64 mostIntervals = 4;
constexpr qint64 daysInYear = 366;

QDateTime midnight(QDate day)
{
    return day.startOfDay();
}

} // namespace

ChartDays ChartDays::around(qint64 firstMsecs, qint64 lastMsecs)
{
    if (lastMsecs < firstMsecs)
        std::swap(firstMsecs, lastMsecs);
    // A twentieth of the span, but at least half a day: 40 days get 2 days on each side, a single
    // point 12 hours.
    const qint64 margin = std::max<qint64>((lastMsecs - firstMsecs) / 20, dayMsecs / 2);
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(firstMsecs - margin).date();
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(lastMsecs + margin);
    QDate lastDay = end.date();
    if (end > midnight(lastDay))
        lastDay = lastDay.addDays(1);
    // At least one day, since zero days would make the step zero and the next division fail.
    const qint64 days = std::max<qint64>(firstDay.daysTo(lastDay), 1);
    // Both divisions round up: 10 days give a step of 3 and 4 intervals, so the axis covers 12
    // days.
    const qint64 step = (days + mostIntervals - 1) / mostIntervals;
    const qint64 intervals = (days + step - 1) / step;
    const bool byMonth = intervals * step > daysInYear;
    const QString format = byMonth ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM dd");

    ChartDays axis;
    axis.labels.reserve(intervals + 1);
    // Midnights by date, not by adding hours: a day with a change of clocks is 23 or 25 hours long.
    for (qint64 i = 0; i <= intervals; ++i) {
        const QDateTime at = midnight(firstDay.addDays(i * step));
        axis.labels.append({at.toMSecsSinceEpoch(), QLocale::c().toString(at, format)});
    }
    axis.first = axis.labels.first().msecs;
    axis.last = axis.labels.last().msecs;
    return axis;
}
