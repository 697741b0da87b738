// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/ChoiceOptionsWidget.h"
#include "gui/theme/ThemeRole.h"

// The choices of a multiple-choice question: a press asks the run session to tick or untick the
// row's choice in the question's selectedOptions (AnswerSteps::toggleChoice); any number may be
// ticked, none included.
class MultipleOptionsWidget : public ChoiceOptionsWidget
{
    Q_OBJECT
public:
    MultipleOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent = nullptr);

    // The colour of a row while answers are hidden.
    static ThemeRole getColorForOption(const ChoicesItems &choice, const Questions &question);
    static ThemeRole colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible);
    static bool isSelected(const ChoicesItems &choice, const Questions &question);

    void choose(int index) override;
    void refresh() override;
};
