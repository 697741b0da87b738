// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

// Paints one row of a SlidableListView: the red Delete action where the row has slid away from
// it, then the row's content (paintContent) moved by the row's offset. A subclass paints the
// content and names the rectangles of its buttons; the view hit-tests them.
class SlidableRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Button
    {
        int id;
        QRect rect;
    };

    // Room above each row, outside the part that slides.
    static constexpr int gapAbove = 10;

    explicit SlidableRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const final;

    // The part of the item that slides: the item less the room above.
    static QRect contentRect(const QRect &itemRect);
    // The row's buttons at rest, in the coordinates of `content`.
    virtual QList<Button> buttons(const QRect &content, const QModelIndex &index) const;

protected:
    virtual void paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const = 0;

    // Helpers for subclasses: a Material icon glyph, and one line of text cut with an ellipsis.
    static void drawIcon(QPainter *painter, const QRect &rect, char16_t glyph, const QColor &color, int size);
    static void drawLine(QPainter *painter, const QRect &rect, const QString &text, int pixelSize, int weight,
                         const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Width of text at a size and weight.
    static int textWidth(const QString &text, int pixelSize, int weight);
    static QFont textFont(int pixelSize, int weight);

private:
    void paintAction(QPainter *painter, const QRect &action) const;
};
