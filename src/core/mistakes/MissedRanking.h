// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/mistakes/MissedQuestion.h"
#include "core/mistakes/UnstoredMisses.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

// The questions of an exam ranked by how many of its finished runs scored them incorrect (ties:
// the most recently missed first, then exam order). Reads the kept outcomes (RunOutcomes); runs
// finished before outcomes were kept are filled in once by fill().
class MissedRanking
{
public:
    MissedRanking() = delete;

    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    struct Filled
    {
        qsizetype kept = 0;       // runs whose outcomes are kept from now on
        UnstoredMisses unstored;  // runs scored that could not be kept: counted from memory
    };

    // Keeps the outcomes of the exam's finished runs that have none yet: each stored copy is
    // decoded on a worker thread, scored and stored, one run at a time, reporting progress after
    // each. A copy that cannot be decoded is kept as a run without questions (and logged), so
    // it is not tried again. On a library that cannot be written, or when a write fails, the
    // run's outcomes are given back instead; a failed read reaches the caller (StoreError).
    static QCoro::Task<Filled> fill(QString uniqueCode, Progress progress = {});
    // At most `limit` questions of the exam that were missed at least once, most missed first:
    // the kept outcomes and those of `unstored`. Questions no longer in the exam are left out.
    static QList<MissedQuestion> rank(const Exam &exam, const QString &uniqueCode, qsizetype limit,
                                      const UnstoredMisses &unstored = {});

private:
    // Stores the run's outcomes; false when they could not be kept.
    static bool keep(const ExamHistory &record, const Exam &exam, const ExamScoringResult &result, bool writable);
};
