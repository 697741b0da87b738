// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/mistakes/MissedQuestion.h"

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

    // Keeps the outcomes of the exam's finished runs that have none yet: each stored copy is
    // decoded on a worker thread, scored and stored, one run at a time, reporting progress after
    // each. A copy that cannot be decoded is kept as a run without questions (and logged), so
    // it is not tried again. Gives how many runs were filled (none on a library that cannot be
    // written); StoreError reaches the caller.
    static QCoro::Task<qsizetype> fill(QString uniqueCode, Progress progress = {});
    // At most `limit` questions of the exam that were missed at least once, most missed first.
    // Questions no longer in the exam are left out.
    static QList<MissedQuestion> rank(const Exam &exam, const QString &uniqueCode, qsizetype limit);
};
