// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/SlidableRowDelegate.h"

// The measures and pieces the rows of the exam and run lists share: two lines of text beside an
// icon, a square button at the right end, and a first line with the exam code beside a second,
// smaller text.
class RecordRowDelegate : public SlidableRowDelegate
{
    Q_OBJECT
public:
    using SlidableRowDelegate::SlidableRowDelegate;

protected:
    // A row whose content has `padding` on each side.
    static QSize rowSize(int padding);
    // Where the text lines start, after the icon at the left of `inner`.
    static int textLeft(const QRect &inner);
    static void drawLeadingIcon(QPainter *painter, const QRect &inner, char16_t glyph);
    // The button at the right end of `inner`, centred on it.
    static QRect endButton(const QRect &inner);
    // The code, then `beside` `gap` pixels after it, on `line`. The code takes what it needs but
    // keeps at least half of the line when `besideWidth` pixels do not fit beside it.
    static void drawCodeLine(QPainter *painter, const QRect &line, const QString &code, int gap,
                             const QString &beside, int besideWidth, const QColor &besideColor);

    static constexpr int iconSize = 24;
    static constexpr int iconGap = 16;
    static constexpr int firstLine = 24;
    static constexpr int secondLine = 22;
    static constexpr int buttonSize = 40;
};
