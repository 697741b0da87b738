// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/ExamListSelectDelegate.h"

#include "gui/runs/ExamListSelectModel.h"
#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a row of the question list and takes the mouse events that fall on its arrow. Painting and
// hit testing share arrowRect, which ExamListSelect uses for its own checks too, so the drawn
// arrow and the area that ignores clicks stay the same.
constexpr char16_t arrowForward = 0xe5c8; // arrow_forward

} // namespace

QRect ExamListSelectDelegate::arrowRect(const QRect &row)
{
    // QRect::right() is left + width - 1, hence the + 1. A row from 0 with width 400 gives x = 399
    // - 10 - 40 + 1 = 350, so the arrow covers 350 to 389 and 10 pixels stay free.
    return {row.right() - arrowInset - arrowSize + 1, row.top(), arrowSize, row.height()};
}

QSize ExamListSelectDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

void ExamListSelectDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect row = option.rect;
    // A pressed row shows the press colour even if it is also the highlighted one.
    if (option.state & QStyle::State_Sunken) {
        painter->fillRect(row, Theme::color(ThemeRole::Primary, 90));
    } else if (index.data(ExamListSelectModel::HighlightRole).toBool()) {
        painter->fillRect(row, Theme::color(ThemeRole::Chosen));
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Theme::color(ThemeRole::Primary), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(row.adjusted(1, 1, -2, -2));
    }

    QFont font = option.font;
    font.setPixelSize(TextSizes::pixels(TextSize::Label));
    painter->setFont(font);
    painter->setPen(Theme::color(ThemeRole::Ink));
    const QRect arrow = arrowRect(row);
    const QString id = index.data(Qt::DisplayRole).toString();
    const int idWidth = painter->fontMetrics().horizontalAdvance(id);
    painter->drawText(QRect(row.left() + idInset, row.top(), idWidth + 1, row.height()), Qt::AlignVCenter, id);
    // The answer is centred between the end of the ID and the arrow, not in the whole row: with an
    // ID 20 wide and the arrow at 350, that is 300 pixels from x = 50.
    const QRect answerSpace(row.left() + idInset + idWidth, row.top(), arrow.left() - row.left() - idInset - idWidth,
                            row.height());
    painter->drawText(answerSpace, Qt::AlignCenter, index.data(ExamListSelectModel::AnswerRole).toString());

    painter->setFont(MaterialIcons::font(20));
    painter->setPen(Theme::color(ThemeRole::MutedText));
    painter->drawText(arrow, Qt::AlignCenter, MaterialIcons::glyph(arrowForward));
    painter->restore();
}

bool ExamListSelectDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // True reports the event as handled, so the base class does not act on it. The view emits
        // clicked all the same, which is why ExamListSelect checks the arrow as well.
        if (arrowRect(option.rect).contains(mouse->position().toPoint()))
            return true;
        break;
    }
    default:
        break;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
