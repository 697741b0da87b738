// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/KindBreakdown.h"

#include "core/l10n/S.h"
#include "core/scoring/ExamScoringService.h"

#include <array>

// Tallies the scored questions of a run into one row per question kind and leaves out kinds the
// run does not hold. Each verdict comes from ExamScoringService::outcome, and name gives the label
// of a row's kind.
QList<KindBreakdown::Row> KindBreakdown::of(const Exam &exam)
{
    constexpr std::array<qint64, 4> kinds{Questions::singleChoice, Questions::multipleChoice, Questions::dragAndDrop,
                                          Questions::hotArea};
    std::array<Row, kinds.size()> rows{};
    for (const QuestionPtr &question : exam.Questions) {
        const QuestionOutcome outcome = ExamScoringService::outcome(*question);
        if (outcome == QuestionOutcome::notScored)
            continue;
        // The type code itself is the index, so each kind's code must equal its place in kinds;
        // at() throws std::out_of_range for a code beyond the four. Unscored questions are skipped
        // before this dereference.
        Row &row = rows.at(std::size_t(*question->QuestionType));
        ++row.total;
        if (outcome == QuestionOutcome::correct)
            ++row.correct;
    }
    QList<Row> present;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (rows.at(i).total > 0) {
            rows.at(i).kind = kinds.at(i);
            present.append(rows.at(i));
        }
    }
    return present;
}

QString KindBreakdown::name(qint64 kind)
{
    const S &s = S::current();
    switch (kind) {
    case Questions::singleChoice:
        return s.mistakes_kind_single();
    case Questions::multipleChoice:
        return s.mistakes_kind_multiple();
    case Questions::dragAndDrop:
        return s.mistakes_kind_drag();
    default:
        return s.mistakes_kind_hot();
    }
}
