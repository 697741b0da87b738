// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionImageLoader.h"

#include <QDebug>
#include <QImageReader>

QCache<QString, QImage> &QuestionImageLoader::cache()
{
    static QCache<QString, QImage> pictures(cacheKilobytes);
    return pictures;
}

QImage QuestionImageLoader::load(const QString &file)
{
    if (const QImage *known = cache().object(file))
        return *known;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    ++s_decodes;
    if (image.isNull()) {
        qDebug() << "question image not shown:" << file << "->" << reader.errorString();
        return {};
    }
    const int kilobytes = int(qMin<qsizetype>(image.sizeInBytes() / 1024 + 1, cacheKilobytes));
    cache().insert(file, new QImage(image), kilobytes);
    return image;
}

void QuestionImageLoader::clear()
{
    cache().clear();
    s_decodes = 0;
}
