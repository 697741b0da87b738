// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RecordRowDelegate.h"

#include "gui/theme/Theme.h"

// Computes the geometry the record rows share and draws their common pieces. The results derive
// from the inner rectangle passed in, so painting and hit testing agree when both use the same
// one.
QSize RecordRowDelegate::rowSize(int padding)
{
    return {200, gapAbove + 2 * padding + firstLine + secondLine};
}

int RecordRowDelegate::textLeft(const QRect &inner)
{
    // With inner.left() at 16 the text starts at 16 + 24 + 16 = 56.
    return inner.left() + iconSize + iconGap;
}

void RecordRowDelegate::drawLeadingIcon(QPainter *painter, const QRect &inner, char16_t glyph)
{
    drawIcon(painter, QRect(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize), glyph,
             Theme::color(ThemeRole::Ink, 0x8A), iconSize);
}

QRect RecordRowDelegate::endButton(const QRect &inner)
{
    // QRect::right() is the last pixel inside, hence the + 1: for a right edge of 299 the button
    // covers 260 to 299.
    return {inner.right() - buttonSize + 1, inner.center().y() - buttonSize / 2, buttonSize, buttonSize};
}

void RecordRowDelegate::drawCodeLine(QPainter *painter, const QRect &line, const QString &code, int gap,
                                     const QString &beside, int besideWidth, const QColor &besideColor)
{
    const int width = line.width();
    // On a line of 300 with a gap of 8, a second text of 100 leaves the code up to 192; one of 250
    // would leave 42, so the code may take 150 instead. A shorter code takes just its own width
    // plus one pixel.
    const int codeWidth = qMin(textWidth(code, 16, 500) + 1, qMax(width / 2, width - gap - besideWidth));
    drawLine(painter, QRect(line.left(), line.top(), codeWidth, line.height()), code, 16, 500, Theme::color(ThemeRole::Ink, 0xDD));
    // The second text gets what remains, never a negative width.
    drawLine(painter, QRect(line.left() + codeWidth + gap, line.top(), qMax(0, width - codeWidth - gap), line.height()),
             beside, 14, 400, besideColor);
}
