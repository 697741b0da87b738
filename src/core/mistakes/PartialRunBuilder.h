// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/scoring/ExamScoringResult.h"

#include <QList>

// Builds the exam of a partial run from questions chosen elsewhere: the exam's own fields,
// fresh copies of the chosen questions in the given order, and no answers in them.
class PartialRunBuilder
{
public:
    PartialRunBuilder() = delete;

    // The questions of a finished run that scoring found incorrect, in that run's order.
    static Exam retryExam(const Exam &finishedRun);
    // The questions at the given positions of the exam, in the order given.
    static Exam pick(const Exam &exam, const QList<qsizetype> &positions);
    // Forgets every answer recorded in the question: choices, marks, clicked areas, dropped
    // labels (a drag-and-drop picture is built again when shown).
    static void clearAnswers(Questions &question);
};
