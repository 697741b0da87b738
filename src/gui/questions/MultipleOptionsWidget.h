// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/ChoiceOptionsWidget.h"
#include "gui/theme/ThemeRole.h"

// The choices of a multiple-choice question: a press ticks or unticks the row's choice in the
// question's selectedOptions; any number may be ticked, none included.
class MultipleOptionsWidget : public ChoiceOptionsWidget
{
    Q_OBJECT
public:
    explicit MultipleOptionsWidget(QuestionPtr question, QWidget *parent = nullptr);

    // The colour of a row while answers are hidden.
    static ThemeRole getColorForOption(const ChoicesItems &choice, const Questions &question);
    static ThemeRole colorForOption(const ChoicesItems &choice, const Questions &question, bool answersVisible);
    static bool isSelected(const ChoicesItems &choice, const Questions &question);

    void choose(int index) override;
    void refresh() override;

private:
    // Replaces the selected entries with the row's label (copies read back from a saved run)
    // by the row's own choice, so after all rows the selection lists the ticked choices in
    // row order.
    void alignSelection(ChoicesItems &choice);
};
