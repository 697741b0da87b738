// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/DragTile.h"

#include "gui/questions/DraggableWidget.h"
#include "gui/theme/Theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// Shows one label and turns mouse and keyboard input into calls of the view. A press stores its
// position; a move far enough from it hands the tile to the view's dragTile(), while a press
// released without a drag is a click and picks the label. Painting looks the entry up each time
// and draws a gap or the tile from it.
DragTile::DragTile(DraggableWidget *view, QString dragId, QWidget *parent)
    : BoardButton(view, std::move(dragId), QStringLiteral("dragTile"), parent)
{
    setCursor(Qt::OpenHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (DraggableWidget *board = this->view())
            board->pickLabel(this->dragId());
    });
    refresh();
}

void DragTile::refresh()
{
    const DraggableInfo *info = entry();
    setName(tileName(dragId(), info ? info->labelText : QString()));
}

void DragTile::paintEvent(QPaintEvent *)
{
    const DraggableInfo *info = entry();
    if (!info)
        return;
    QPainter painter(this);
    // Half a pixel inside on each side, so a thin outline stays within the widget: a tile 100 wide
    // gives 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (info->moved) {
        painter.fillRect(rect(), Theme::color(ThemeRole::Surface));
        if (view()->pickedLabel() == dragId()) {
            painter.setPen(QPen(Theme::color(ThemeRole::DragOutline), 2, Qt::DashLine));
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
    } else if (!drawTilePicture(painter, rect(), *info)) {
        // Without its picture a tile still shows what it is.
        painter.fillRect(rect(), Theme::color(ThemeRole::SurfaceSunken));
        painter.setPen(Theme::color(ThemeRole::OutlineStrong));
        painter.drawRect(box);
        painter.setPen(Theme::color(ThemeRole::Ink));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, info->labelText);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Theme::color(ThemeRole::DropTargetStrong), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void DragTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void DragTile::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both directions, so 6 right and 4 down count as 10. isDown()
    // keeps one press from starting a second drag.
    if ((event->buttons() & Qt::LeftButton) && isDown()
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // The button is released first, since otherwise the end of the press could count as a
        // click and pick the label too.
        setDown(false);
        if (DraggableWidget *board = view())
            board->dragTile(this, m_pressPosition);
        // dragTile() returns only when the drag is over, and the view may be gone by then, so no
        // member is used after it.
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}
