// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/SelectAnswerWidget.h"

#include "core/exam/ShownLabel.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/AnswerAreaBox.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/questions/RichTextRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Fills the answer summary once, in the constructor. Two static functions turn the question's
// selected and correct choices into label strings, addLine() puts each string behind its caption,
// and the explanation follows as a plain text row. No method here refreshes the texts, so they
// show the question as it stood when the widget was made.
constexpr int valuePixelSize = 20;

} // namespace

QString SelectAnswerWidget::userAnswer(const Questions &question)
{
    // A single choice is kept in selectedOption, the choices of any other type in selectedOptions;
    // without a selection both ways give an empty text.
    if (question.QuestionType == Questions::singleChoice)
        return question.selectedOption ? ShownLabel::of(*question.selectedOption) : QString();
    QString answer;
    // Labels follow the order of selectedOptions, not that of the choices: C chosen before A gives
    // "C A ", with the blank at the end kept.
    for (const ChoicesItems &choice : question.selectedOptions)
        answer += ShownLabel::of(choice) + QLatin1Char(' ');
    return answer;
}

QString SelectAnswerWidget::correctAnswer(const Questions &question)
{
    QString answer;
    for (const ChoicesItems &choice : question.ChoicesItems) {
        if (choice.IsCorrect != true)
            continue;
        // The first correct choice ends the search; without one the loop runs out and the empty
        // text is returned.
        if (question.QuestionType == Questions::singleChoice)
            return ShownLabel::of(choice);
        answer += ShownLabel::of(choice) + QLatin1Char(' ');
    }
    return answer;
}

SelectAnswerWidget::SelectAnswerWidget(const ExamSessionService &session, ConstQuestionPtr question, QWidget *parent)
    : QWidget(parent)
    , m_question(std::move(question))
{
    setObjectName(QStringLiteral("SelectAnswerWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The early return leaves the three label pointers null, so callers must test them; it also
    // guards the dereferences of m_question below.
    if (!m_question || !session.answerDisplay().visible)
        return;

    auto *box = new AnswerAreaBox(this);
    outer->addWidget(box);
    QVBoxLayout *column = box->column();
    m_user = addLine(column, S::current().your_answer(), userAnswer(*m_question), QStringLiteral("userAnswer"));
    column->addSpacing(8);
    m_correct = addLine(column, S::current().Correct_answers(), correctAnswer(*m_question), QStringLiteral("correctAnswer"));
    column->addSpacing(30);
    m_explanation = RichTextRows::textRow(m_question->Explanation.value_or(QString()), box);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    column->addWidget(m_explanation);
}

QLabel *SelectAnswerWidget::addLine(QVBoxLayout *column, const QString &caption, const QString &value, const QString &name)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(RichTextRows::textRow(caption, this), 0, Qt::AlignVCenter);
    line->addSpacing(10);
    QLabel *shown = RichTextRows::textRow(value, this);
    shown->setObjectName(name);
    shown->setWordWrap(false);
    QFont font = shown->font();
    font.setBold(true);
    shown->setFont(font);
    QuestionTextSize::follow(shown, valuePixelSize);
    // textRow() measured its minimum height at size 16 and normal weight; measured again in bold
    // at size 20, an empty value still takes a full line.
    shown->setMinimumHeight(shown->fontMetrics().height());
    line->addWidget(shown, 0, Qt::AlignVCenter);
    line->addStretch(1);
    column->addLayout(line);
    return shown;
}
