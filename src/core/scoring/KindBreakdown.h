// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>

// A run's score by question kind: for each scored kind the run holds (single choice, multiple
// choice, drag and drop, hot area, in that order), how many of its questions are correct.
class KindBreakdown
{
public:
    struct Row
    {
        qint64 kind = 0; // a QuestionType code
        qint64 correct = 0;
        qint64 total = 0;
        friend bool operator==(const Row &, const Row &) = default;
    };

    KindBreakdown() = delete;

    static QList<Row> of(const Exam &exam);
    // The name of a scored kind in the current language.
    static QString name(qint64 kind);
};
