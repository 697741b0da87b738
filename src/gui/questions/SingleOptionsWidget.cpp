// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/SingleOptionsWidget.h"

#include "core/exam/ShownLabel.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/VerdictRoles.h"

#include <QRadioButton>

namespace {

// Shows a single-choice question as rows with radio buttons, made by the factory that the
// constructor hands to buildRows(). A press goes through choose() to the session, which holds the
// answer; refresh() then reads the question and sets each row's check mark and colour from it.
QAbstractButton *makeRadioButton()
{
    return new QRadioButton;
}

} // namespace

SingleOptionsWidget::SingleOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent)
    : ChoiceOptionsWidget(session, position, parent)
{
    setObjectName(QStringLiteral("SingleOptionsWidget"));
    buildRows(&makeRadioButton);
}

bool SingleOptionsWidget::isChosen(const ChoicesItems &choice, const Questions &question)
{
    return question.selectedOption && ShownLabel::of(*question.selectedOption) == ShownLabel::of(choice);
}

ThemeRole SingleOptionsWidget::colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible)
{
    const bool chosen = isChosen(choice, question);
    // While answers are hidden the verdict stays neutral, so the colour tells only whether the row
    // is chosen.
    const Verdict verdict = answersVisible ? AnswerVerdict::choice(choice, chosen) : Verdict::neutral;
    return VerdictRoles::role(VerdictRoles::Part::choice, verdict, chosen);
}

void SingleOptionsWidget::choose(int index)
{
    // When the session returns false, the rows are set back to the question's state, undoing a
    // check mark the press may have left.
    if (!m_session.chooseChoice(m_position, index))
        refresh();
}

void SingleOptionsWidget::refresh()
{
    const bool visible = m_session.answerDisplay().visible;
    // Row i stands for choice i, so the question needs at least as many choices as there are rows;
    // without a question the rows stay as they are.
    for (int i = 0; i < rows().size() && m_question; ++i) {
        const ChoicesItems &choice = m_question->ChoicesItems.at(i);
        rows().at(i)->setChecked(isChosen(choice, *m_question));
        rows().at(i)->setColor(colorForOption(choice, *m_question, visible));
    }
}
