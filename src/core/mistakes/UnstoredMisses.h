// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/scoring/ExamScoringResult.h"
#include "core/store/ExamHistory.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The missed questions of finished runs that were scored but could not be kept (a library that
// cannot be written, a failed write): counted in memory beside the kept outcomes, one run at
// most once per question.
class UnstoredMisses
{
public:
    void add(const ExamHistory &record, const Exam &runExam, const ExamScoringResult &result);
    qsizetype runs() const { return m_runs.size(); }
    // Adds these runs to counts keyed as RunOutcomes::misses keys them.
    void addTo(QHash<QString, RunOutcomes::Misses> &counts, bool byId) const;

private:
    struct Run
    {
        qint64 finishedAt = 0;
        QSet<QString> idKeys;
        QSet<QString> textKeys;
    };
    QList<Run> m_runs;
};
