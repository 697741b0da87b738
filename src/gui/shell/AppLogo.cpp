// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/AppLogo.h"

#include <QImageReader>
#include <QPixmapCache>

// Loads the logo drawings from the program's resources and shares them through QPixmapCache under
// their resource path; a failed read yields a null pixmap.
QPixmap AppLogo::drawing(int pixels)
{
    const QString file = QStringLiteral(":/images/logo-%1.png").arg(pixels);
    QPixmap pixmap;
    if (QPixmapCache::find(file, &pixmap))
        return pixmap;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(file, pixmap);
    return pixmap;
}

QIcon AppLogo::windowIcon(qreal devicePixelRatio)
{
    // A ratio of exactly 1.0 takes the 100 pixel drawing, while 1.25 already takes the 200 one.
    return QIcon(drawing(devicePixelRatio > 1.0 ? 200 : 100));
}
