// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Coordinate.h"

#include <QRectF>

// Where an answer image and its areas are shown: the picture reduced to the width a row offers,
// never enlarged. All three numbers are in shown pixels, the scale in shown pixels per image pixel.
struct InteractiveImageLayout
{
    double shownWidth = 0;
    double shownHeight = 0;
    double scale = 1;

    bool isEmpty() const { return shownWidth <= 0 || shownHeight <= 0; }
    // The rectangle of an area in shown pixels; absent numbers count as 0.
    QRectF place(const Coordinate &area) const;

    friend bool operator==(const InteractiveImageLayout &, const InteractiveImageLayout &) = default;
};

// imageWidth and imageHeight are the answer image's Width and Height, not the size of its file.
// An image without a positive size is shown at 0 x 0; an available width that is not a positive
// finite number leaves the picture at its own width.
InteractiveImageLayout computeInteractiveImageLayout(double availableWidth, double imageHeight, double imageWidth);
