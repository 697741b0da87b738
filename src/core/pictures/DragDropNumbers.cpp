// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/DragDropNumbers.h"

// Computes the running numbers of labels and shown targets from list positions, giving none for an
// index that is out of range or takes no part.
std::optional<int> DragDropNumbers::labelNumber(const ImagesItems &image, qsizetype index)
{
    if (index < 0 || index >= image.SelectedCoordinates.size() || !takesPart(index))
        return std::nullopt;
    return int(index / 2);
}

std::optional<int> DragDropNumbers::targetNumber(const ImagesItems &image, qsizetype index)
{
    const QList<Coordinate> &targets = image.PlacedCoordinates;
    if (index < 0 || index >= targets.size() || !takesPart(index) || !isShownTarget(targets[index]))
        return std::nullopt;
    // Labels come first: 5 label coordinates make (5 + 1) / 2 = 3 labels, so the first shown
    // target is number 3.
    int number = int((image.SelectedCoordinates.size() + 1) / 2);
    for (qsizetype k = 0; k < index; k += 2) {
        if (isShownTarget(targets[k]))
            ++number;
    }
    return number;
}

void DragDropNumbers::assignIds(ImagesItems &image)
{
    for (qsizetype i = 0; i < image.SelectedCoordinates.size(); i += 2)
        image.SelectedCoordinates[i].id = QString::number(i);
    for (qsizetype k = 0; k < image.PlacedCoordinates.size(); k += 2) {
        // The id is the list index, not the running number: the label at index 2 has id "2" but
        // number 1.
        if (isShownTarget(image.PlacedCoordinates[k]))
            image.PlacedCoordinates[k].id = QString::number(k);
    }
}
