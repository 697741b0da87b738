// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The colours of a printed document. Paper is white whatever the look of the screens: the
// program passes its light look's roles; the command line, which has no theme, keeps these
// defaults, the same colours.
struct PrintPalette
{
    QColor ink = QColor(0x00, 0x00, 0x00);
    QColor muted = QColor(0x75, 0x75, 0x75);
    QColor rule = QColor(0xE0, 0xE0, 0xE0);
    QColor right = QColor(0x21, 0x96, 0xF3); // right answers: labels, areas, tiles
    QColor wrong = QColor(0xF4, 0x43, 0x36);
    QColor chosen = QColor(0x4C, 0xAF, 0x50); // what the candidate chose
};
