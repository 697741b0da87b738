// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Coordinate.h"

#include <QList>
#include <QtGlobal>

// The colours (ARGB) of the areas of a hot-area picture, each drawn at `opacity` over it.
// Areas are matched by their PlaceY alone, absent counting as 0, as scoring does.
class HotAreaColors
{
public:
    HotAreaColors() = delete;

    static constexpr quint32 unselected = 0xFFE0E0E0;
    static constexpr quint32 selected = 0xFF4CAF50;
    static constexpr quint32 right = 0xFF2196F3;
    static constexpr quint32 wrong = 0xFFF44336;
    static constexpr quint32 correctArea = 0xFF2196F3;
    static constexpr double opacity = 0.3;

    static bool isCorrectArea(const Coordinate &area, const QList<Coordinate> &correctAreas);
    static quint32 selectableColor(const Coordinate &area, const QList<Coordinate> &correctAreas, bool answersVisible);
};
