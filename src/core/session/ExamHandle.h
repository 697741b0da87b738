// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>

// Turns the questions of an exam into the question list of a run: the chosen range, in file
// order or shuffled, with the choices of shuffled choice questions shuffled and relabelled.
// The run's list holds the same question objects as the list it was cut from.
class ExamHandle
{
public:
    // Positions count from 1 and both ends are included; a range of 0 to 0 returns questions
    // as given, unshuffled. Throws std::out_of_range for a range that does not lie inside the
    // list (first below 1, last beyond the list, or last before first).
    QuestionList initExam(const QuestionList &questions, bool isRandom, qint64 rangeIndexEnd,
                          qint64 rangeIndexStart) const;

    // Shuffles the choices in place and sets each one's showLabel from its new position
    // (A, B, ...); ChoiceLabel is kept. Returns choices.
    QList<ChoicesItems> &_choicesItemsShuffle(QList<ChoicesItems> &choices) const;
};
