// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/ProgressPoint.h"
#include "core/store/ExamHistory.h"

#include <QList>
#include <QString>

// The finished runs of one exam in time order, oldest first, made from the rows the history
// lists read (no stored copy is decoded). Paused runs take no part.
class ProgressSeries
{
public:
    QString examKey;  // exam_uniquecode, or exam_code when the run has none
    QString examCode; // the code shown in the legend
    QList<ProgressPoint> points;

    static constexpr int maxSeries = 8;

    // One series per exam, the exam practised most recently first, at most `limit` of them.
    static QList<ProgressSeries> fromRows(const QList<ExamHistory> &rows, int limit = maxSeries);
    // Every finished run of `rows` in one series, oldest first (for figures over all exams).
    static QList<ProgressPoint> pointsOf(const QList<ExamHistory> &rows);
    static ProgressPoint pointOf(const ExamHistory &run);

    friend bool operator==(const ProgressSeries &, const ProgressSeries &) = default;
};
