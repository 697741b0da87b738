// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintPalette.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <functional>

class QPainter;
class QPaintDevice;

// What a block is laid out with: the device whose resolution the text is measured at, the
// width of a page's text column, the fonts and the colours. Lengths are device pixels;
// points() converts from typographic points.
class PrintStyle
{
public:
    PrintStyle(QPaintDevice *device, qreal columnWidth, PrintPalette palette);

    QPaintDevice *device() const { return m_device; }
    qreal columnWidth() const { return m_columnWidth; }
    const PrintPalette &palette() const { return m_palette; }
    qreal points(qreal value) const { return value * m_dpi / 72.0; }
    // Picture pixels are CSS pixels on paper: 96 to the inch.
    qreal pictureScale() const { return m_dpi / 96.0; }

    QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal) const;

private:
    QPaintDevice *m_device;
    qreal m_columnWidth;
    PrintPalette m_palette;
    qreal m_dpi;
    QStringList m_families;
};

// One piece of a page that is kept together: a question with its answers, the figures of a
// run, an entry of the answer key. Made of items stacked from the top, each with its height.
class PrintBlock
{
public:
    using Painter = std::function<void(QPainter &painter, QPointF topLeft)>;

    explicit PrintBlock(const PrintStyle &style)
        : m_style(style)
    {
    }

    const PrintStyle &style() const { return m_style; }
    qreal height() const { return m_height; }
    bool isEmpty() const { return m_items.isEmpty(); }

    // A paragraph wrapped to the column less `indent`; an empty text keeps one line's height.
    void addText(const QString &text, const QFont &font, const QColor &color, qreal indent = 0);
    // "Name: value", the value in bold.
    void addNameValue(const QString &name, const QString &value, const QFont &font);
    void addSpace(qreal height);
    void addRule();
    // Anything else of a known height, painted by `paint` at its top left.
    void addItem(qreal height, Painter paint);

    void paint(QPainter &painter, QPointF topLeft) const;

private:
    void addLayout(const QString &text, const QFont &font, const QColor &color, qreal indent,
                   const QList<QTextLayout::FormatRange> &formats, const QTextOption &option);

    struct Item
    {
        qreal height = 0;
        Painter paint;
    };

    const PrintStyle &m_style;
    QList<Item> m_items;
    qreal m_height = 0;
};
