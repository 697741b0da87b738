// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scoring/QuestionOutcome.h"

#include <QList>
#include <QtGlobal>

// The outcome of scoring a run: each question's outcome, in run order, and how many of the
// questions are not answered correctly.
class ExamScoringResult
{
public:
    explicit ExamScoringResult(qint64 incorrectCount = 0)
        : incorrectCount(incorrectCount)
    {
    }
    explicit ExamScoringResult(QList<QuestionOutcome> outcomes)
        : incorrectCount(outcomes.count(QuestionOutcome::incorrect))
        , outcomes(std::move(outcomes))
    {
    }

    qint64 incorrectCount = 0;
    QList<QuestionOutcome> outcomes;

    // The positions (from 0) of the questions scored incorrect.
    QList<qsizetype> incorrectPositions() const
    {
        QList<qsizetype> positions;
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i] == QuestionOutcome::incorrect)
                positions.append(i);
        }
        return positions;
    }

    friend bool operator==(const ExamScoringResult &, const ExamScoringResult &) = default;
};
