// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/LineChartCanvas.h"

#include <QList>

// The time axis of the progress chart: it starts and ends at local midnight and is labelled only
// on midnights a whole number of days apart, at most five labels, so that no two labels name the
// same day (evenly spaced ticks over three days gave "Mar 04" twice). Past a year the labels name
// months and years instead of days.
struct ChartDays
{
    using Label = LineChartCanvas::TimeLabel;

    qint64 first = 0;
    qint64 last = 0;
    QList<Label> labels;

    // The axis for points from `firstMsecs` to `lastMsecs`, with room on both sides so that the
    // outermost points are not cut by the axes.
    static ChartDays around(qint64 firstMsecs, qint64 lastMsecs);
};
