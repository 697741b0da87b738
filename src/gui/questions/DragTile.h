// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/BoardButton.h"

// A label of a drag-and-drop picture at its own place: its tile, or a white gap while it is
// away. Dragged with the mouse; Space or Enter picks it up for a target chosen from the
// keyboard, Escape puts it back.
class DragTile : public BoardButton
{
    Q_OBJECT
public:
    DragTile(DraggableWidget *view, QString dragId, QWidget *parent = nullptr);

    // Takes its name from the board again and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition;
};
