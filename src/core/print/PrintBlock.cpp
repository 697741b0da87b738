// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintBlock.h"

#include "core/l10n/S.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>

#include <memory>

namespace {

// Latin, Greek and Cyrillic in the usual sans serif; Han, kana and Hangul fall through to the
// Noto CJK face of the language shown, whose glyphs the PDF embeds.
QStringList familiesFor(const QString &locale)
{
    QStringList cjk{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("Noto Sans CJK KR")};
    // Chinese locales other than Hong Kong and Taiwan, and languages not listed, get the SC face.
    const QString first = locale.startsWith(QLatin1String("zh_HK")) || locale.startsWith(QLatin1String("zh_TW"))
        ? QStringLiteral("Noto Sans CJK TC")
        : locale.startsWith(QLatin1String("jp")) || locale.startsWith(QLatin1String("ja")) ? QStringLiteral("Noto Sans CJK JP")
        : locale.startsWith(QLatin1String("kr")) || locale.startsWith(QLatin1String("ko")) ? QStringLiteral("Noto Sans CJK KR")
                                                                                         : QStringLiteral("Noto Sans CJK SC");
    // Moves the chosen face to the front without listing it twice: for Korean the order becomes
    // KR, SC, TC, JP, with the other faces kept as fallbacks.
    cjk.removeAll(first);
    cjk.prepend(first);
    return QStringList{QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")} + cjk;
}

} // namespace

// The device is kept as a plain pointer and must outlive the style. Its vertical resolution sets
// every conversion: at 300 dpi, points(10) is about 41.7 pixels.
PrintStyle::PrintStyle(QPaintDevice *device, qreal columnWidth, PrintPalette palette)
    : m_device(device)
    , m_columnWidth(columnWidth)
    , m_palette(std::move(palette))
    , m_dpi(device->logicalDpiY())
    , m_families(familiesFor(S::localeName()))
{
}

QFont PrintStyle::font(qreal pointSize, QFont::Weight weight) const
{
    QFont font(m_families.first());
    font.setFamilies(m_families);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    // Without ligatures: "fi" stays two letters in the PDF's text, so it can be searched.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return font;
}

void PrintBlock::addText(const QString &text, const QFont &font, const QColor &color, qreal indent)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    addLayout(text, font, color, indent, {}, option);
}

// Lays out both parts as one text, so a long value wraps as part of the same paragraph. For
// "Score" and "80%" the name's format covers characters 0 to 6, with the colon and space, and the
// bold one the 3 after them.
void PrintBlock::addNameValue(const QString &name, const QString &value, const QFont &font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCharFormat muted;
    muted.setForeground(m_style.palette().muted);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(m_style.palette().ink);
    const QString separator = QStringLiteral(": ");
    const int nameLength = int(name.size() + separator.size());
    addLayout(name + separator + value, font, m_style.palette().ink, 0,
              {{0, nameLength, muted}, {nameLength, int(value.size()), bold}}, option);
}

void PrintBlock::addLayout(const QString &text, const QFont &font, const QColor &color, qreal indent,
                           const QList<QTextLayout::FormatRange> &formats, const QTextOption &option)
{
    // Shared because the paint function outlives this call and std::function needs a callable that
    // can be copied; the copies then use one layout.
    auto layout = std::make_shared<QTextLayout>(text, font, m_style.device());
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    // Kept at one pixel or more, so an indent wider than the column still gives a usable line
    // width.
    const qreal width = std::max<qreal>(m_style.columnWidth() - indent, 1);
    qreal height = 0;
    layout->beginLayout();
    // Each line is placed under the one before: three lines of 50 pixels sit at 0, 50 and 100 and
    // give a height of 150. createLine() returns an invalid line once the text is used up.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    addItem(height, [layout, color, indent](QPainter &painter, QPointF topLeft) {
        // The pen colours the text that has no foreground of its own; the ranges of addNameValue()
        // set theirs.
        painter.setPen(color);
        layout->draw(&painter, topLeft + QPointF(indent, 0));
    });
}

void PrintBlock::addSpace(qreal height)
{
    // An empty function marks a gap: paint() moves down by its height and calls nothing.
    addItem(height, {});
}

void PrintBlock::addRule()
{
    // At least one pixel, so the rule does not vanish at a low resolution.
    const qreal thickness = std::max<qreal>(1, m_style.points(0.5));
    const QColor color = m_style.palette().rule;
    const qreal width = m_style.columnWidth();
    addItem(thickness, [color, width, thickness](QPainter &painter, QPointF topLeft) {
        painter.fillRect(QRectF(topLeft, QSizeF(width, thickness)), color);
    });
}

// The total must stay the sum of the items' heights: DocumentWriter places blocks by it, while
// paint() advances item by item.
void PrintBlock::addItem(qreal height, Painter paint)
{
    m_items.append({height, std::move(paint)});
    m_height += height;
}

void PrintBlock::paint(QPainter &painter, QPointF topLeft) const
{
    for (const Item &item : m_items) {
        if (item.paint) {
            // Saved around each item so that a pen or other state it sets does not reach the next
            // one.
            painter.save();
            item.paint(painter, topLeft);
            painter.restore();
        }
        // The position is this call's own copy. Items of 150, 20 and 2 pixels are painted at 0,
        // 150 and 170 below the block's top.
        topLeft.ry() += item.height;
    }
}
