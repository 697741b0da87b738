// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/TilePictures.h"

// Draws text tiles and boards with QPainter into JPEG pictures. Text is wrapped to the tile or
// the label column and made smaller until it fits; what still does not fit is cut with "…".
// Needs a QGuiApplication (fonts); any platform does, "offscreen" included.
class TextTilePainter final : public TilePictures
{
public:
    TextTile tile(const QString &text) const override;
    TileBoard board(const QStringList &boxLabels, qsizetype tileCount) const override;
};
