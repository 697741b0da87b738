// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// One finished run as the progress chart draws it.
struct ProgressPoint
{
    qint64 id = 0;               // the run's row, to open its review
    qint64 startedMsecs = 0;     // exam_test_datetime
    double score = 0;            // as ExamHistory::score computes it
    bool passed = false;         // by the pass mark of the score report
    bool entireExam = true;      // test_mode other than 0
    qint64 elapsedSeconds = 0;   // elapsed_sec

    friend bool operator==(const ProgressPoint &, const ProgressPoint &) = default;
};
