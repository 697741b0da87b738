// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/ProgressPoint.h"

#include <QList>
#include <QString>

// The last line of `runs --exam CODE`: how the scores of the exam's finished runs (oldest first)
// went over the last twenty. On a UTF-8 terminal with a sparkline and an arrow:
//   Trend (last 4 runs): ▅▆▇█ 60.0% → 85.0%, best 92.5%, rising
// elsewhere in plain ASCII:
//   Trend (last 4 runs): 60.0% -> 85.0%, best 92.5%, rising
class TrendLine
{
public:
    TrendLine() = delete;

    static QString text(const QList<ProgressPoint> &points, bool unicode);
    // Standard output is a terminal whose locale encodes characters in UTF-8.
    static bool utf8Terminal();
};
