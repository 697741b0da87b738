// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/ChoicesItems.h"

#include <QString>

// The label a choice shows: showLabel, else ChoiceLabel, else empty.
class ShownLabel
{
public:
    ShownLabel() = delete;

    static QString of(const ChoicesItems &choice)
    {
        return choice.showLabel.value_or(choice.ChoiceLabel.value_or(QString()));
    }
};
