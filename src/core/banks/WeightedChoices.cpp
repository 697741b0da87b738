// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/WeightedChoices.h"

#include "core/common/Common.h"

// Turns answers with weights into right and wrong choices. fill refuses a question with too few
// answers or no positive weight before touching it, then takes the answers in order, marking each
// and collecting notes. percent writes the weights shown in those notes, with at most six
// significant digits.
QString WeightedChoices::percent(double weight)
{
    return QString::number(weight, 'g', 6);
}

WeightedChoices::Outcome WeightedChoices::fill(BankQuestion &question, const QList<Answer> &answers, bool single)
{
    Outcome outcome;
    if (answers.size() < 2) {
        outcome.skipped = QStringLiteral("fewer than two answers");
        return outcome;
    }
    double best = 0;
    for (const Answer &answer : answers)
        best = std::max(best, answer.weight);
    if (best <= 0) {
        outcome.skipped = QStringLiteral("no answer is right");
        return outcome;
    }
    question.kind = single ? BankQuestion::Kind::SingleChoice : BankQuestion::Kind::MultipleChoice;
    question.choices.clear();
    question.choices.reserve(answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const Answer &answer = answers[i];
        // best is a copy of one of the weights, so comparing doubles for equality is exact here.
        // Weights 100, 50 and 0 give one right choice for a single question and two for a multiple
        // one.
        const bool correct = single ? answer.weight == best : answer.weight > 0;
        const auto label = [i] { return Common::getAlphabetBySort(int(i)); };
        if (single && answer.weight > 0 && !correct)
            outcome.notes.append(QStringLiteral("partial credit %1 % for %2 counts as wrong")
                                     .arg(percent(answer.weight), answer.text.isEmpty() ? QStringLiteral("choice ") + label() : answer.text));
        if (answer.text.isEmpty()) {
            if (correct) {
                // The kind and any earlier choices are already overwritten at this point, so the
                // caller must check skipped before using the question.
                outcome.skipped = QStringLiteral("the right choice %1 is empty").arg(label());
                return outcome;
            }
            outcome.notes.append(QStringLiteral("choice %1 is empty").arg(label()));
        }
        question.choices.append({answer.text, correct});
    }
    return outcome;
}
