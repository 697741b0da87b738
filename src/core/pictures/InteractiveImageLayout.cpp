// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/InteractiveImageLayout.h"

#include <cmath>

// Uses the same scale for both axes, so areas keep their position relative to the shrunken
// picture.
QRectF InteractiveImageLayout::place(const Coordinate &area) const
{
    return {double(area.PlaceX.value_or(0)) * scale, double(area.PlaceY.value_or(0)) * scale,
            double(area.SizeWidth.value_or(0)) * scale, double(area.SizeHeight.value_or(0)) * scale};
}

// An 800 x 600 image in a width of 400 gets scale 0.5 and is shown at 400 x 300; with 1000
// available it stays at 800 x 600 and scale 1.
InteractiveImageLayout computeInteractiveImageLayout(double availableWidth, double imageHeight, double imageWidth)
{
    // The negated comparisons also catch NaN.
    if (!(imageWidth > 0) || !(imageHeight > 0) || !std::isfinite(imageWidth) || !std::isfinite(imageHeight))
        return {0, 0, 1};
    double width = availableWidth;
    if (!std::isfinite(width) || !(width > 0))
        width = imageWidth;
    if (width >= imageWidth)
        width = imageWidth;
    const double scale = width / imageWidth;
    return {width, imageHeight * scale, scale};
}
