// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/HotAreaColors.h"

#include <QColor>

// The colours of a printed document. Paper is white whatever the look of the screens: the
// program passes its light palette's roles, the command line keeps these defaults (the answer
// colours of the picture questions).
struct PrintPalette
{
    QColor ink = QColor(0x21, 0x21, 0x21);
    QColor muted = QColor(0x75, 0x75, 0x75);
    QColor rule = QColor(0xBD, 0xBD, 0xBD);
    QColor right = QColor::fromRgba(HotAreaColors::right); // right answers: labels, areas, tiles
    QColor wrong = QColor::fromRgba(HotAreaColors::wrong);
    QColor chosen = QColor::fromRgba(HotAreaColors::selected); // what the candidate chose
};
