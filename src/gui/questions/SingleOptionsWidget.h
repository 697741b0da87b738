// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/ChoiceOptionsWidget.h"
#include "gui/theme/ThemeRole.h"

// The choices of a single-choice question: a press asks the run session to make the row's
// choice the question's selectedOption (AnswerSteps::chooseChoice); a choice cannot be cleared.
class SingleOptionsWidget : public ChoiceOptionsWidget
{
    Q_OBJECT
public:
    SingleOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent = nullptr);

    // A row is chosen when the selectedOption has its label, so a choice read back from a
    // saved run matches its row.
    static bool isChosen(const ChoicesItems &choice, const Questions &question);
    static ThemeRole colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible);

    void choose(int index) override;
    void refresh() override;
};
