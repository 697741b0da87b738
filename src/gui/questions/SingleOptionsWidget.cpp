// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/SingleOptionsWidget.h"

#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/ShownLabel.h"

#include <QRadioButton>

namespace {

// The button is returned without a parent, so the caller has to take ownership of it.
QAbstractButton *makeRadioButton()
{
    return new QRadioButton;
}

} // namespace

SingleOptionsWidget::SingleOptionsWidget(QuestionPtr question, QWidget *parent)
    : ChoiceOptionsWidget(std::move(question), parent)
{
    setObjectName(QStringLiteral("SingleOptionsWidget"));
    buildRows(&makeRadioButton);
}

bool SingleOptionsWidget::isChosen(const ChoicesItems &choice, const Questions &question)
{
    // Labels are compared, not positions, so choices sharing a label would all count as chosen
    // together.
    return question.selectedOption && ShownLabel::of(*question.selectedOption) == ShownLabel::of(choice);
}

ThemeRole SingleOptionsWidget::colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible)
{
    const bool chosen = isChosen(choice, question);
    if (answersVisible) {
        // Correctness is tested before selection. With A chosen and B correct, A gets Wrong, B
        // gets Correct and the rest Chip; a chosen choice that is correct gets Correct.
        if (choice.IsCorrect == true)
            return ThemeRole::Correct;
        return chosen ? ThemeRole::Wrong : ThemeRole::Chip;
    }
    return chosen ? ThemeRole::Chosen : ThemeRole::Chip;
}

void SingleOptionsWidget::choose(int index)
{
    if (!m_question || index < 0 || index >= m_question->ChoicesItems.size())
        return;
    ChoicesItems &choice = m_question->ChoicesItems[index];
    // The flip comes before the copy, so selectedOption carries the new isChecked. A second press
    // on the same row flips the flag back but leaves the row selected.
    choice.isChecked = !choice.isChecked;
    m_question->selectedOption = choice;
    refresh();
    emit answerChanged();
}

void SingleOptionsWidget::refresh()
{
    const bool visible = ExamSessionService::instance().answerDisplay().visible;
    // Row i stands for choice i, so the choices must not become fewer than the rows; without a
    // question there must be no rows, as m_question is not checked here.
    for (int i = 0; i < rows().size(); ++i) {
        const ChoicesItems &choice = m_question->ChoicesItems.at(i);
        rows().at(i)->setChecked(isChosen(choice, *m_question));
        rows().at(i)->setColor(colorForOption(choice, *m_question, visible));
    }
}
