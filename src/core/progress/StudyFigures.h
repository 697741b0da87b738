// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/ProgressPoint.h"

#include <QList>

// What a candidate reads beside the progress chart, from the finished runs oldest first.
class StudyFigures
{
public:
    qsizetype finishedRuns = 0;
    double latestScore = 0;
    double bestScore = 0;
    // The mean of the last five scores (of all when fewer), two decimals as the scores have.
    double averageOfLastFive = 0;
    qint64 secondsPractised = 0;
    // The last three runs all passed; fewer than three runs are not ready.
    bool ready = false;

    static constexpr int averagedRuns = 5;
    static constexpr int runsToBeReady = 3;

    static StudyFigures of(const QList<ProgressPoint> &points);

    friend bool operator==(const StudyFigures &, const StudyFigures &) = default;
};
