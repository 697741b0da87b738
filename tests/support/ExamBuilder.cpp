// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExamBuilder.h"

namespace ExamBuilder {

// Builds exams in memory, with answerable() taking the questions of singleChoice() and giving each
// its choices.
ChoicesItems choice(const QString &label, bool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.ChoiceText = QStringLiteral("Choice ") + label;
    item.IsCorrect = isCorrect;
    return item;
}

Exam singleChoice(int count, const QString &code)
{
    Exam exam;
    exam.ExamCode = code;
    exam.UniqueCode = code;
    // A count of 3 gives IDs 1, 2 and 3; a count of 0 gives an exam without questions.
    for (int i = 1; i <= count; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i;
        question->QuestionType = Questions::singleChoice;
        exam.Questions.append(question);
    }
    return exam;
}

Exam answerable(int count, const QString &code)
{
    Exam exam = singleChoice(count, code);
    // The list holds shared pointers, so assigning through the const reference still changes the
    // exam's own questions.
    for (const QuestionPtr &question : exam.Questions)
        question->ChoicesItems = {choice(QStringLiteral("A"), true), choice(QStringLiteral("B"), false)};
    return exam;
}

} // namespace ExamBuilder
