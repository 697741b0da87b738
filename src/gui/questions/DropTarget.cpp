// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/DropTarget.h"

#include "core/l10n/S.h"
#include "core/pictures/DragDropBoard.h"
#include "gui/questions/VerdictRoles.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/theme/Theme.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {

// A box's colour tells how its answer stands; the theme gives each meaning its colour.
QColor boxColor(const TargetShade &shade)
{
    // A shade that has no role gives a transparent colour, so the fill in paintEvent() leaves the
    // picture visible under the box.
    const std::optional<ThemeRole> role = VerdictRoles::targetRole(shade);
    return role ? Theme::color(*role) : QColor(Qt::transparent);
}

} // namespace

// refresh() comes last because the accessible name it builds uses m_number.
DropTarget::DropTarget(DraggableWidget *view, QString dragId, int number, QWidget *parent)
    : BoardButton(view, std::move(dragId), QStringLiteral("dropTarget"), parent)
    , m_number(number)
{
    setAcceptDrops(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The view is asked for at each click and may be null by then. With no tile picked,
        // placePicked() does nothing, so a stray click on a target is harmless to the answer.
        if (DraggableWidget *board = this->view())
            board->placePicked(this->dragId());
    });
    refresh();
}

void DropTarget::refresh()
{
    QString name = S::current().drop_target_number(m_number);
    const DraggableInfo *info = entry();
    // A target without an entry, or one that holds nothing, keeps its plain numbered name. view()
    // is used unchecked here, so an entry must only be found while the view lives.
    if (const DraggableInfo *held = info ? view()->board().heldLabel(*info) : nullptr)
        name = S::current().drop_target_holding(m_number, tileName(held->dragId, held->labelText));
    setName(name);
}

void DropTarget::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void DropTarget::paintEvent(QPaintEvent *)
{
    const DraggableInfo *info = entry();
    if (!info)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), boxColor(info->color));
    if (const DraggableInfo *held = view()->board().heldLabel(*info)) {
        // Inset a little, so the box's colour frames the tile once answers are shown.
        const QRect tileBox = rect().adjusted(3, 3, -3, -3);
        // When no picture of the tile can be drawn, its label is written in the same box, so a
        // held tile can still be recognised.
        if (!drawTilePicture(painter, tileBox, *held)) {
            painter.setPen(Theme::color(ThemeRole::Ink));
            painter.drawText(tileBox, Qt::AlignCenter | Qt::TextWordWrap, held->labelText);
        }
    }
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A dragged tile over the box and keyboard focus with a picked tile look the same, as both
    // mean that the tile would land here. Focus with no picked tile gets only the thinner outline
    // below.
    if (m_highlighted || (hasFocus() && view()->pickedLabel())) {
        painter.fillRect(rect(), Theme::color(ThemeRole::DropTarget));
        painter.setPen(QPen(Theme::color(ThemeRole::DropTarget), 3));
        // The insets add up to 1.5, half the 3 pixel pen, so the outline stays inside the widget:
        // at width 100 the line runs from 1.5 to 98.5 and covers 0 to 100.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (hasFocus()) {
        painter.setPen(QPen(Theme::color(ThemeRole::DropTargetStrong), 2));
        painter.drawRect(box);
    }
}

void DropTarget::dragEnterEvent(QDragEnterEvent *event)
{
    // Only tiles of this view are taken; a drag from elsewhere is ignored and never highlights the
    // box.
    if (view() && view()->draggedLabel(event->mimeData())) {
        event->acceptProposedAction();
        setHighlighted(true);
    } else {
        event->ignore();
    }
}

void DropTarget::dragMoveEvent(QDragMoveEvent *event)
{
    if (view() && view()->draggedLabel(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropTarget::dragLeaveEvent(QDragLeaveEvent *)
{
    setHighlighted(false);
}

void DropTarget::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here as well.
    setHighlighted(false);
    const std::optional<QString> label = view() ? view()->draggedLabel(event->mimeData()) : std::nullopt;
    if (!label) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // This call stays last: a changed answer makes the view build its pictures again, so nothing
    // after it may count on this target.
    view()->dropLabel(*label, dragId());
}
