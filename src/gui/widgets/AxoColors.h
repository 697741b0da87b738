// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/ColorSwatch.h"

#include <QColor>

// The named colours of the program.
class AxoColors
{
public:
    AxoColors() = delete;

    static const ColorSwatch primarySwatch; // Material green, main shade 0xFF4CAF50
    static const QColor secondSwatch;
    static const QColor primaryColor;
    static const QColor SelectOptionSelected;
    static const QColor SelectOptionBackground;
    static const QColor SelectOptionIsCorrect;
    static const QColor SelectOptionIsWrong;
    static const QColor AnswerAreaBackground;

    // Colours of the shell that have no name of their own.
    static const QColor titleGreen;      // splash title, round add button
    static const QColor tabBand;         // band behind the home tabs
    static const QColor drawerHeader;
};
