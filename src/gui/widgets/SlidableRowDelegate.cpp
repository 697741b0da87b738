// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/SlidableRowDelegate.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SlidableListView.h"

#include <QPainter>

namespace {

constexpr int actionIconSize = 24;
constexpr int actionTextSize = 14;

} // namespace

SlidableRowDelegate::SlidableRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect SlidableRowDelegate::contentRect(const QRect &itemRect)
{
    // Only the top edge moves: with a gap of 10, an item 90 pixels high gives content 80 high,
    // flush with the item's bottom.
    return itemRect.adjusted(0, gapAbove, 0, 0);
}

QList<SlidableRowDelegate::Button> SlidableRowDelegate::buttons(const QRect &, const QModelIndex &) const
{
    return {};
}

void SlidableRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect content = contentRect(option.rect);
    const auto *view = qobject_cast<const SlidableListView *>(option.widget);
    // A widget that is not a SlidableListView gives offset 0, so the row is painted at rest and
    // without a focus frame.
    const int offset = view ? view->slideOffset(index) : 0;
    // Set before the translation, so the clip stays on the resting row: content pushed past either
    // edge is cut off, and the gap above is never painted.
    painter->setClipRect(content);
    // QRect::right() is left + width - 1, hence the + 1. For content from 0 to 359 and offset -90
    // the strip starts at 270 and is 90 wide, ending exactly at 359.
    if (offset < 0)
        paintAction(painter, QRect(content.right() + offset + 1, content.top(), -offset, content.height()));
    else if (offset > 0)
        paintAction(painter, QRect(content.left(), content.top(), offset, content.height()));
    // From here on everything is drawn in resting coordinates, so paintContent needs no knowledge
    // of the offset.
    painter->translate(offset, 0);
    painter->fillRect(content, Theme::color(ThemeRole::Surface));
    paintContent(painter, content, option, index);
    if ((option.state & QStyle::State_HasFocus) && view && view->hasFocus()) {
        QPen pen(Theme::color(ThemeRole::Primary), 2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Drawn after the content so that nothing covers it. The 2-pixel pen straddles its line,
        // and the inset of 1 keeps the whole stroke inside the clip.
        painter->drawRect(content.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

void SlidableRowDelegate::paintAction(QPainter *painter, const QRect &action) const
{
    painter->fillRect(action, Theme::color(ThemeRole::Danger));
    // Icon over label, centred in the half the open row uncovers (aligned to the row's edge
    // while it is still sliding).
    const int half = action.width();
    const QString label = S::current().delete_();
    // Icon, 4 pixels of space and a text line of 14 + 6 make 48; in a strip 80 high the block
    // starts 16 below its top.
    const int block = actionIconSize + 4 + actionTextSize + 6;
    const int top = action.top() + (action.height() - block) / 2;
    painter->save();
    // Replaces the row's clip, so an icon wider than a barely opened strip is cut at its edge. The
    // restore below brings the row's clip back before the content is painted.
    painter->setClipRect(action);
    drawIcon(painter, QRect(action.left(), top, half, actionIconSize), MaterialIcons::deleteBin, Theme::color(ThemeRole::OnPrimary), actionIconSize);
    drawLine(painter, QRect(action.left(), top + actionIconSize + 4, half, actionTextSize + 6), label, actionTextSize, 400,
             Theme::color(ThemeRole::OnPrimary), Qt::AlignCenter);
    painter->restore();
}

QFont SlidableRowDelegate::textFont(int pixelSize, int weight)
{
    // Starts from the application's default font, not from the view's or the painter's.
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

int SlidableRowDelegate::textWidth(const QString &text, int pixelSize, int weight)
{
    // Measures with the font drawLine uses, so a subclass can reserve exactly the width at which a
    // text is not yet shortened.
    return QFontMetrics(textFont(pixelSize, weight)).horizontalAdvance(text);
}

void SlidableRowDelegate::drawIcon(QPainter *painter, const QRect &rect, char16_t glyph, const QColor &color, int size)
{
    painter->setFont(MaterialIcons::font(size));
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, MaterialIcons::glyph(glyph));
}

void SlidableRowDelegate::drawLine(QPainter *painter, const QRect &rect, const QString &text, int pixelSize, int weight,
                                   const QColor &color, Qt::Alignment alignment)
{
    const QFont font = textFont(pixelSize, weight);
    painter->setFont(font);
    painter->setPen(color);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
}
