// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/ImagesItems.h"

#include <optional>

// Which coordinates of a drag-and-drop answer image take part and their running numbers (the
// dragIds): every second coordinate of each list from the first; the labels numbered from 0,
// then the targets that have a size. The stored targetIds are these numbers.
class DragDropNumbers
{
public:
    DragDropNumbers() = delete;

    static bool takesPart(qsizetype index) { return index % 2 == 0; }
    // A target whose SizeWidth and SizeHeight are both 0 (or absent) is never shown.
    static bool isShownTarget(const Coordinate &target)
    {
        return target.SizeWidth.value_or(0) != 0 || target.SizeHeight.value_or(0) != 0;
    }
    // The number of the label at `index` of SelectedCoordinates, of the target at `index` of
    // PlacedCoordinates; none for a coordinate that does not take part.
    static std::optional<int> labelNumber(const ImagesItems &image, qsizetype index);
    static std::optional<int> targetNumber(const ImagesItems &image, qsizetype index);
    // Gives each label and each shown target its index as its id, as a shown picture does; the
    // others keep what they hold.
    static void assignIds(ImagesItems &image);
};
