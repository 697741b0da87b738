// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/ProgressPoint.h"

#include <QList>
#include <QString>

// Whether the scores of an exam go up or down, and the small pictures of them that the chart's
// description and the command line show.
class ScoreTrend
{
public:
    ScoreTrend() = delete;

    enum class Direction { Steady, Rising, Falling };

    // Only the latest runs tell where a candidate stands now.
    static constexpr int window = 20;

    // The slope of the least-squares line through the last `window` scores, in points per run:
    // rising above a quarter point, falling below minus a quarter, else (and for one run) steady.
    static Direction direction(const QList<ProgressPoint> &points);
    // "rising", "falling" or "steady" in the current language.
    static QString word(Direction direction);
    // The last `window` scores, oldest first.
    static QList<double> lastScores(const QList<ProgressPoint> &points);
    // One block character per score on a fixed 0 to 100 scale: ▁ below 12.5 up to █ from 87.5.
    static QString sparkline(const QList<double> &scores);
};
