// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/HotAreaColors.h"

#include <algorithm>

// An empty correctAreas gives false, so every clicked area then counts as wrong.
bool HotAreaColors::isCorrectArea(const Coordinate &area, const QList<Coordinate> &correctAreas)
{
    const qint64 placeY = area.PlaceY.value_or(0);
    return std::any_of(correctAreas.cbegin(), correctAreas.cend(),
                       [placeY](const Coordinate &correct) { return correct.PlaceY.value_or(0) == placeY; });
}

// The click is tested first: a correct area that was not clicked stays unselected even when
// answers are visible.
quint32 HotAreaColors::selectableColor(const Coordinate &area, const QList<Coordinate> &correctAreas, bool answersVisible)
{
    if (!area.clicked)
        return unselected;
    if (!answersVisible)
        return selected;
    return isCorrectArea(area, correctAreas) ? right : wrong;
}
