// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mistakes/UnstoredMisses.h"

#include "core/mistakes/QuestionKey.h"

// Holds the missed questions of scored runs in memory and merges them into counts read elsewhere.
// add() reduces each run to sets of ID and text keys, since only addTo() learns which kind is
// wanted.
void UnstoredMisses::add(const ExamHistory &record, const Exam &runExam, const ExamScoringResult &result)
{
    Run run;
    run.finishedAt = RunOutcomes::finishedAt(record);
    for (const qsizetype position : result.incorrectPositions()) {
        if (position >= runExam.Questions.size())
            break;
        const Questions &asked = *runExam.Questions.at(position);
        if (asked.ID)
            run.idKeys.insert(QString::number(*asked.ID));
        run.textKeys.insert(QuestionKey::textKey(asked));
    }
    m_runs.append(run);
}

void UnstoredMisses::addTo(QHash<QString, RunOutcomes::Misses> &counts, bool byId) const
{
    for (const Run &run : m_runs) {
        for (const QString &key : byId ? run.idKeys : run.textKeys) {
            // A key not yet in the counts starts from zeros here.
            RunOutcomes::Misses &misses = counts[key];
            ++misses.runs;
            misses.lastMissed = std::max(misses.lastMissed, run.finishedAt);
        }
    }
}
