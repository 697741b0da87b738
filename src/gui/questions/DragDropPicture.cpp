// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/DragDropPicture.h"

#include "gui/questions/DragTile.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DropTarget.h"
#include "gui/questions/QuestionPicture.h"

#include <QPainter>

#include <cmath>

// Draws the answer image at the size its layout gives it and keeps one child widget per entry of
// the view's board on top. Painting, size hints and placing take their sizes from layoutFor(), so
// picture and children stay aligned. After a change of the board the view calls refresh(), which
// makes the children the first time, then updates and places them. A resize takes another path: it
// only emits resized(), whereupon the view rescales its board and calls placeItems().
DragDropPicture::DragDropPicture(DraggableWidget *view, const QString &pictureFile, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_picture(QuestionPicture::load(pictureFile))
{
    setObjectName(QStringLiteral("dragDropPicture"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

InteractiveImageLayout DragDropPicture::layoutFor(int width) const
{
    // Without an answer image the layout is computed from zeros, and a missing Height or Width
    // also counts as 0.
    const ImagesItems *image = m_view->board().answerImage();
    if (!image)
        return computeInteractiveImageLayout(width, 0, 0);
    return computeInteractiveImageLayout(width, double(image->Height.value_or(0)), double(image->Width.value_or(0)));
}

InteractiveImageLayout DragDropPicture::imageLayout() const
{
    return layoutFor(width());
}

int DragDropPicture::heightForWidth(int width) const
{
    // Rounded up so that the last part of a pixel row is not cut: a shown height of 200.3 asks for
    // 201.
    return int(std::ceil(layoutFor(width).shownHeight));
}

QSize DragDropPicture::sizeHint() const
{
    const InteractiveImageLayout natural = layoutFor(0);
    return {int(std::ceil(natural.shownWidth)), int(std::ceil(natural.shownHeight))};
}

void DragDropPicture::makeItems()
{
    int targetNumber = 0;
    for (const DraggableInfo &info : m_view->board().draggableInfos()) {
        // Only targets advance the number: the entries label, target, label, target give targets 1
        // and 2.
        if (info.isTarget)
            m_targets.append(new DropTarget(m_view, info.dragId, ++targetNumber, this));
        else
            m_tiles.append(new DragTile(m_view, info.dragId, this));
    }
    // Tab goes through the tiles first, then the targets, as they are numbered.
}

void DragDropPicture::refresh()
{
    // Entries the board gains after the children exist get no widget here.
    if (m_tiles.isEmpty() && m_targets.isEmpty())
        makeItems();
    for (DragTile *tile : std::as_const(m_tiles))
        tile->refresh();
    for (DropTarget *target : std::as_const(m_targets))
        target->refresh();
    placeItems();
    update();
}

void DragDropPicture::placeItems()
{
    const InteractiveImageLayout layout = imageLayout();
    const QRectF box(0, 0, layout.shownWidth, layout.shownHeight);
    const auto place = [&](QWidget *item, const QString &dragId) {
        // The entry's position already has the board's scale, so it is compared with the shown
        // picture directly. In a picture 400 wide, an entry at 380 with width 50 keeps 20.
        const DraggableInfo *info = m_view->board().entry(dragId);
        // Items are cut to the picture: what lies outside it cannot be shown or reached.
        const QRectF shown =
            info ? QRectF(info->left, info->top, info->width, info->height).normalized().intersected(box) : QRectF();
        item->setGeometry(shown.toAlignedRect());
        item->setVisible(!shown.isEmpty());
    };
    for (DragTile *tile : std::as_const(m_tiles))
        place(tile, tile->dragId());
    for (DropTarget *target : std::as_const(m_targets))
        place(target, target->dragId());
}

void DragDropPicture::resizeEvent(QResizeEvent *)
{
    // The children are not placed here because the board still holds positions for the old width.
    emit resized();
}

void DragDropPicture::paintEvent(QPaintEvent *)
{
    const InteractiveImageLayout layout = imageLayout();
    QPainter painter(this);
    QuestionPicture::paint(painter, m_picture, QRectF(0, 0, layout.shownWidth, layout.shownHeight), false);
}
