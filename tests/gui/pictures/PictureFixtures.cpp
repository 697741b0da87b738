// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFixtures.h"

#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DropTarget.h"

#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QtTest>

namespace PictureFixtures {

ImagesItems answerImage(const QString &name, qint64 width, qint64 height)
{
    ImagesItems image;
    image.Category = 2;
    image.PictureName = name;
    image.Width = width;
    image.Height = height;
    return image;
}

Coordinate tile(const QString &label, qint64 x, qint64 y)
{
    Coordinate c;
    c.Label = label;
    c.PlaceX = x;
    c.PlaceY = y;
    c.SizeWidth = 120;
    c.SizeHeight = 40;
    c.imgFileName = QStringLiteral("tile_") + label;
    return c;
}

void saveImage(const QString &file, int width, int height, Qt::GlobalColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    // A failed QVERIFY marks the running test as failed but returns from this helper only; the
    // caller goes on with its next statement.
    QVERIFY(picture.save(file));
}

bool dropOn(DraggableWidget &source, DropTarget *target, const QString &labelDragId)
{
    // The events keep only a plain pointer to the data, so it is owned here until both have been
    // delivered.
    std::unique_ptr<QMimeData> data(source.dragData(labelDragId));
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no drop, as in a real drag. The result is then
    // false without the question having been offered the label.
    if (!enter.isAccepted())
        return false;
    if (!target->isHighlighted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && !target->isHighlighted();
}

} // namespace PictureFixtures
