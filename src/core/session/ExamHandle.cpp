// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamHandle.h"

#include "core/common/Common.h"

#include <QRandomGenerator>

#include <algorithm>
#include <stdexcept>

namespace {

// A question without a type is treated as a choice question.
bool hasShuffledChoices(const Questions &question)
{
    return !question.QuestionType || *question.QuestionType == Questions::singleChoice
        || *question.QuestionType == Questions::multipleChoice;
}

} // namespace

QuestionList ExamHandle::initExam(const QuestionList &questions, bool isRandom, qint64 rangeIndexEnd,
                                  qint64 rangeIndexStart) const
{
    if (rangeIndexStart == 0 && rangeIndexEnd == 0)
        return questions;
    // An end one below the start is let through and gives an empty run, such as 1 to 0.
    if (rangeIndexStart < 1 || rangeIndexEnd < rangeIndexStart - 1 || rangeIndexEnd > questions.size()) {
        throw std::out_of_range("question range " + std::to_string(rangeIndexStart) + "-"
                                + std::to_string(rangeIndexEnd) + " does not lie within the "
                                + std::to_string(questions.size()) + " questions of the exam");
    }
    // Positions count from 1 but mid() from 0: 11 to 20 becomes mid(10, 10).
    QuestionList run = questions.mid(rangeIndexStart - 1, rangeIndexEnd - rangeIndexStart + 1);
    if (!isRandom)
        return run;
    // Reorders only the run's own list; the caller's list keeps its order.
    std::shuffle(run.begin(), run.end(), *QRandomGenerator::global());
    for (const QuestionPtr &question : run) {
        // This changes the question objects themselves, which the source list shares, so the new
        // choice order and labels show there too.
        if (hasShuffledChoices(*question))
            _choicesItemsShuffle(question->ChoicesItems);
    }
    return run;
}

QList<ChoicesItems> &ExamHandle::_choicesItemsShuffle(QList<ChoicesItems> &choices) const
{
    std::shuffle(choices.begin(), choices.end(), *QRandomGenerator::global());
    // Labels are given after the shuffle, so they follow the new order: whatever choice lands at
    // index 0 gets the first letter.
    for (qsizetype i = 0; i < choices.size(); ++i)
        choices[i].showLabel = Common::getAlphabetBySort(int(i));
    return choices;
}
