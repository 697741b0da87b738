// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionPicture.h"

#include "core/store/FileExistenceCache.h"

#include <QPainter>
#include <QPixmapCache>

// Resolves a picture name or full path to a file below the image directory, loads it through the
// application-wide QPixmapCache and draws it scaled into a box. Both paint methods take their size
// from fitted() and restore the painter's state afterwards.
QString QuestionPicture::file(const QString &imageDirectory, const QString &name)
{
    return FileExistenceCache::containedFile(imageDirectory, name);
}

QString QuestionPicture::fileOfPath(const QString &imageDirectory, const QString &path)
{
    // With the slash, a sibling such as "images2" does not pass as "images".
    const QString directory = imageDirectory + QLatin1Char('/');
    if (!path.startsWith(directory))
        return {};
    return file(imageDirectory, path.mid(directory.size()));
}

QPixmap QuestionPicture::load(const QString &file)
{
    if (file.isEmpty())
        return {};
    QPixmap picture;
    const QString key = QStringLiteral("question-picture:") + file;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // A failed load is not cached, so the next call tries the file again.
    if (picture.load(file))
        QPixmapCache::insert(key, picture);
    return picture;
}

namespace {

QSizeF fitted(const QPixmap &picture, const QSizeF &box, bool enlarge)
{
    QSizeF size = picture.deviceIndependentSize();
    // In a 200x200 box, 400x200 becomes 200x100; 50x50 stays as it is, or becomes 200x200 with
    // `enlarge`.
    if (enlarge || size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    return size;
}

} // namespace

void QuestionPicture::paint(QPainter &painter, const QPixmap &picture, const QRectF &box, bool enlarge)
{
    if (picture.isNull() || box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(box.topLeft(), fitted(picture, box.size(), enlarge)), picture, picture.rect());
    painter.restore();
}

void QuestionPicture::paintCentred(QPainter &painter, const QPixmap &picture, const QRectF &box)
{
    if (picture.isNull() || box.isEmpty())
        return;
    QRectF target(QPointF(), fitted(picture, box.size(), true));
    target.moveCenter(box.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, picture.rect());
    painter.restore();
}
