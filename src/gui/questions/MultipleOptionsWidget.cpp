// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/MultipleOptionsWidget.h"

#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/ShownLabel.h"

#include <QCheckBox>

#include <algorithm>

namespace {

// Keeps the ticked choices in the question's selectedOptions and matches them to rows by shown
// label, not by identity, so a copy of a choice still counts as that choice. A press goes through
// choose, which changes the selection; refresh then brings choices, rows and colours in line with
// it. Row i stands for ChoicesItems[i], so the two lists must keep the same order.
QAbstractButton *makeCheckBox()
{
    return new QCheckBox;
}

bool sameLabel(const ChoicesItems &a, const ChoicesItems &b)
{
    return ShownLabel::of(a) == ShownLabel::of(b);
}

} // namespace

MultipleOptionsWidget::MultipleOptionsWidget(QuestionPtr question, QWidget *parent)
    : ChoiceOptionsWidget(std::move(question), parent)
{
    setObjectName(QStringLiteral("MultipleOptionsWidget"));
    buildRows(&makeCheckBox);
}

bool MultipleOptionsWidget::isSelected(const ChoicesItems &choice, const Questions &question)
{
    return std::any_of(question.selectedOptions.cbegin(), question.selectedOptions.cend(),
                       [&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
}

ThemeRole MultipleOptionsWidget::getColorForOption(const ChoicesItems &choice, const Questions &question)
{
    return isSelected(choice, question) ? ThemeRole::Chosen : ThemeRole::Chip;
}

// The order of the two tests decides the colour: a correct choice ends as Correct whether ticked
// or not, a ticked one that is not correct is Wrong, and an unticked one that is not correct keeps
// Chip.
ThemeRole MultipleOptionsWidget::colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible)
{
    ThemeRole color = getColorForOption(choice, question);
    if (!answersVisible)
        return color;
    if (isSelected(choice, question) && choice.IsCorrect != true)
        color = ThemeRole::Wrong;
    if (choice.IsCorrect == true)
        color = ThemeRole::Correct;
    return color;
}

void MultipleOptionsWidget::choose(int index)
{
    if (!m_question || index < 0 || index >= m_question->ChoicesItems.size())
        return;
    ChoicesItems &choice = m_question->ChoicesItems[index];
    // Flipped before the append below, so that the copy stored in selectedOptions carries the new
    // isChecked.
    choice.isChecked = !choice.isChecked;
    if (isSelected(choice, *m_question))
        m_question->selectedOptions.removeIf([&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
    else
        m_question->selectedOptions.append(choice);
    refresh();
    // Sent after refresh, so a listener finds the rows already showing the new selection.
    emit answerChanged();
}

void MultipleOptionsWidget::alignSelection(ChoicesItems &choice)
{
    if (!isSelected(choice, *m_question))
        return;
    // Removing and appending moves the choice to the end. With rows A, B, C and a selection of C,
    // A, row A leaves C, A and row C then makes it A, C.
    m_question->selectedOptions.removeIf([&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
    choice.isChecked = true;
    m_question->selectedOptions.append(choice);
}

void MultipleOptionsWidget::refresh()
{
    const bool visible = ExamSessionService::instance().answerDisplay().visible;
    for (int i = 0; i < rows().size(); ++i) {
        ChoicesItems &choice = m_question->ChoicesItems[i];
        alignSelection(choice);
        rows().at(i)->setChecked(choice.isChecked);
        rows().at(i)->setColor(colorForOption(choice, *m_question, visible));
    }
}
