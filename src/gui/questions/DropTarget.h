// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/BoardButton.h"

// A target of a drag-and-drop picture: a box in its colour that shows the tile it holds. Takes
// dropped tiles, and the tile picked from the keyboard on Space or Enter; highlighted while a
// tile is dragged over it.
class DropTarget : public BoardButton
{
    Q_OBJECT
public:
    DropTarget(DraggableWidget *view, QString dragId, int number, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool highlighted);

    int m_number;
    bool m_highlighted = false;
};
