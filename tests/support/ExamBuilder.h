// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QString>

// Small exams for tests of the run and its records.
namespace ExamBuilder {

// A choice labelled `label`, its text "Choice <label>".
ChoicesItems choice(const QString &label, bool isCorrect);
// `count` single-choice questions with IDs 1..count and no choices; the exam's code and unique
// code are both `code`.
Exam singleChoice(int count, const QString &code);
// The same, each question with the choices "A" (right) and "B" (wrong), so that it can be
// answered and scored.
Exam answerable(int count, const QString &code);

} // namespace ExamBuilder
