// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/StudyFigures.h"

#include <algorithm>
#include <cmath>

StudyFigures StudyFigures::of(const QList<ProgressPoint> &points)
{
    StudyFigures figures;
    figures.finishedRuns = points.size();
    // With no runs the figures keep their defaults; going on would read the last element of an
    // empty list and divide by zero.
    if (points.isEmpty())
        return figures;
    figures.latestScore = points.constLast().score;
    double sum = 0;
    const qsizetype averaged = std::min<qsizetype>(averagedRuns, points.size());
    // Of 7 runs, those from index 2 on are averaged.
    for (qsizetype i = points.size() - averaged; i < points.size(); ++i)
        sum += points.at(i).score;
    figures.averageOfLastFive = std::round(sum / double(averaged) * 100.0) / 100.0;
    for (const ProgressPoint &point : points) {
        figures.bestScore = std::max(figures.bestScore, point.score);
        // A negative elapsed time adds nothing instead of lowering the sum.
        figures.secondsPractised += std::max<qint64>(point.elapsedSeconds, 0);
    }
    // The size is checked first, because with fewer runs cend() - runsToBeReady would point before
    // the list.
    figures.ready = points.size() >= runsToBeReady
                    && std::all_of(points.cend() - runsToBeReady, points.cend(),
                                   [](const ProgressPoint &point) { return point.passed; });
    return figures;
}
