// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/MultipleOptionsWidget.h"

#include "core/exam/ShownLabel.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/VerdictRoles.h"

#include <QCheckBox>

#include <algorithm>

namespace {

QAbstractButton *makeCheckBox()
{
    return new QCheckBox;
}

// Choices are compared by shown label alone, so an entry in selectedOptions matches its choice
// even if other fields differ. Labels must therefore be unique within a question, or two choices
// would count as selected together.
bool sameLabel(const ChoicesItems &a, const ChoicesItems &b)
{
    return ShownLabel::of(a) == ShownLabel::of(b);
}

} // namespace

MultipleOptionsWidget::MultipleOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent)
    : ChoiceOptionsWidget(session, position, parent)
{
    setObjectName(QStringLiteral("MultipleOptionsWidget"));
    // The rows get their button from this function, which is what makes them check boxes.
    buildRows(&makeCheckBox);
}

bool MultipleOptionsWidget::isSelected(const ChoicesItems &choice, const Questions &question)
{
    return std::any_of(question.selectedOptions.cbegin(), question.selectedOptions.cend(),
                       [&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
}

ThemeRole MultipleOptionsWidget::getColorForOption(const ChoicesItems &choice, const Questions &question)
{
    return colorForOption(choice, question, false);
}

ThemeRole MultipleOptionsWidget::colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible)
{
    const bool selected = isSelected(choice, question);
    // The verdict depends on the selection as well as the choice, so a row that was not ticked is
    // judged too once answers are visible. Until then each row is neutral.
    const Verdict verdict = answersVisible ? AnswerVerdict::choice(choice, selected) : Verdict::neutral;
    return VerdictRoles::role(VerdictRoles::Part::choice, verdict, selected);
}

void MultipleOptionsWidget::choose(int index)
{
    // A refused toggle changes nothing in the question, so the rows are set back to what it holds.
    if (!m_session.toggleChoice(m_position, index))
        refresh();
}

void MultipleOptionsWidget::refresh()
{
    const bool visible = m_session.answerDisplay().visible;
    // Row i shows choice i, so the question must have at least as many choices as there are rows.
    // Without a question the loop does not run.
    for (int i = 0; i < rows().size() && m_question; ++i) {
        const ChoicesItems &choice = m_question->ChoicesItems.at(i);
        // The tick is read from isChecked but the colour from selectedOptions, so whoever changes
        // the answer has to keep the two in step.
        rows().at(i)->setChecked(choice.isChecked);
        rows().at(i)->setColor(colorForOption(choice, *m_question, visible));
    }
}
