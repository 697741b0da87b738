// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/InteractiveImageLayout.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class DraggableWidget;
class DragTile;
class DropTarget;

// The answer image of a drag-and-drop question reduced to the width it is given, with the
// labels at their places and the targets over it.
class DragDropPicture : public QWidget
{
    Q_OBJECT
public:
    DragDropPicture(DraggableWidget *view, const QString &pictureFile, QWidget *parent = nullptr);

    InteractiveImageLayout imageLayout() const;
    const QList<DragTile *> &tiles() const { return m_tiles; }
    const QList<DropTarget *> &targets() const { return m_targets; }
    // Makes the tiles and targets of the board's entries on the first call; then places and
    // repaints them.
    void refresh();
    void placeItems();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    InteractiveImageLayout layoutFor(int width) const;
    void makeItems();

    DraggableWidget *m_view;
    QPixmap m_picture;
    QList<DragTile *> m_tiles;
    QList<DropTarget *> m_targets;
};
