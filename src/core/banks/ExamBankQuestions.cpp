// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/ExamBankQuestions.h"

#include "core/banks/BankMemo.h"
#include "core/exam/QuestionLines.h"

namespace {

// Copies an exam's choice questions, in exam order, into the neutral form the bank writers take.
// Each question passes a chain of checks, and the first that fails leaves a note and skips it, so
// nothing half-built reaches the result. Notes name the question by its ID or, without one, by its
// position counted from 1.
QString where(const Questions &question, qsizetype index)
{
    return question.ID ? QStringLiteral("question %1").arg(*question.ID) : QStringLiteral("question at position %1").arg(index + 1);
}

// The match is exact in case and order: "False" before "True", or a missing text, stays an
// ordinary choice question.
bool isTrueFalse(const Questions &question)
{
    return question.QuestionType == Questions::singleChoice && question.ChoicesItems.size() == 2
           && question.ChoicesItems[0].ChoiceText == u"True" && question.ChoicesItems[1].ChoiceText == u"False";
}

} // namespace

ExamBankQuestions::Result ExamBankQuestions::collect(const Exam &exam)
{
    Result result;
    for (qsizetype index = 0; index < exam.Questions.size(); ++index) {
        const Questions &source = *exam.Questions[index];
        const QString at = where(source, index);
        // A missing type becomes -1, so that the comparisons below work on a plain number.
        const qint64 type = source.QuestionType.value_or(-1);
        if (type == Questions::dragAndDrop || type == Questions::hotArea) {
            result.notes.append({at, type == Questions::dragAndDrop ? QStringLiteral("not exportable: drag and drop")
                                                                     : QStringLiteral("not exportable: hot area")});
            continue;
        }
        if (type != Questions::singleChoice && type != Questions::multipleChoice) {
            result.notes.append({at, QStringLiteral("not exportable: text only")});
            continue;
        }
        BankQuestion question;
        question.where = at;
        // The memo brings back the category and name that an earlier bank import may have left
        // with the question.
        const BankMemo::Fields memo = BankMemo::parse(source.Memo);
        question.category = memo.category;
        question.name = memo.name;
        for (const QString &line : QuestionLines::split(source.AskHtml)) {
            if (const std::optional<QString> picture = QuestionLines::imageName(line))
                question.lines.append({QString(), *picture});
            else
                question.lines.append({line, QString()});
        }
        question.explanation = source.Explanation.value_or(QString());
        qsizetype right = 0;
        for (const ::ChoicesItems &choice : source.ChoicesItems) {
            question.choices.append({choice.ChoiceText.value_or(QString()), choice.IsCorrect.value_or(false)});
            right += choice.IsCorrect.value_or(false) ? 1 : 0;
        }
        // The missing right choice is reported first: a question with no choices gets that note,
        // while one with a single right choice is noted as having fewer than two.
        if (right == 0 || question.choices.size() < 2) {
            result.notes.append({at, right == 0 ? QStringLiteral("not exportable: no choice is right")
                                                : QStringLiteral("not exportable: fewer than two choices")});
            continue;
        }
        // True/false is tested first, since such a question is a single choice too and would
        // otherwise be taken by the next branch.
        if (isTrueFalse(source))
            question.kind = BankQuestion::Kind::TrueFalse;
        else if (type == Questions::singleChoice && right == 1)
            question.kind = BankQuestion::Kind::SingleChoice;
        else
            question.kind = BankQuestion::Kind::MultipleChoice;
        if (type == Questions::singleChoice && right > 1)
            result.notes.append({at, QStringLiteral("a single choice with %1 right choices goes out as multiple choice").arg(right)});
        result.questions.append(question);
    }
    return result;
}
