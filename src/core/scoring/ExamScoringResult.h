// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The outcome of scoring a run: how many of its questions are not answered correctly.
class ExamScoringResult
{
public:
    explicit ExamScoringResult(qint64 incorrectCount = 0)
        : incorrectCount(incorrectCount)
    {
    }

    qint64 incorrectCount = 0;

    friend bool operator==(const ExamScoringResult &, const ExamScoringResult &) = default;
};
