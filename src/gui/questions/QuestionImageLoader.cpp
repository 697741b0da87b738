// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionImageLoader.h"

#include <QDebug>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

QCache<QString, QImage> &QuestionImageLoader::cache()
{
    static QCache<QString, QImage> pictures(cacheKilobytes);
    return pictures;
}

QHash<QString, QFuture<QImage>> &QuestionImageLoader::pending()
{
    static QHash<QString, QFuture<QImage>> decodings;
    return decodings;
}

// Runs on any thread: touches nothing shared but the counter.
QImage QuestionImageLoader::decode(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    s_decodes.fetch_add(1, std::memory_order_relaxed);
    if (image.isNull()) {
        qDebug() << "question image not shown:" << file << "->" << reader.errorString();
        return image;
    }
    // The format the screen's pixmaps hold: converted here, on the decoding thread, a picture
    // decoded ahead is shown with a copy instead of a conversion.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

void QuestionImageLoader::keep(const QString &file, const QImage &image)
{
    if (image.isNull())
        return;
    const int kilobytes = int(qMin<qsizetype>(image.sizeInBytes() / 1024 + 1, cacheKilobytes));
    cache().insert(file, new QImage(image), kilobytes);
}

void QuestionImageLoader::collectFinished()
{
    for (auto it = pending().begin(); it != pending().end();) {
        if (!it->isFinished()) {
            ++it;
            continue;
        }
        keep(it.key(), it->result());
        it = pending().erase(it);
    }
}

QImage QuestionImageLoader::load(const QString &file)
{
    if (const QImage *known = cache().object(file))
        return *known;
    QImage image;
    if (const auto ahead = pending().find(file); ahead != pending().end()) {
        // Waits when the decoding is running; one not yet begun is run here at once.
        const QFuture<QImage> decoding = std::move(ahead.value());
        pending().erase(ahead);
        image = decoding.result();
    } else {
        image = decode(file);
    }
    keep(file, image);
    return image;
}

void QuestionImageLoader::prefetch(const QString &file)
{
    collectFinished();
    if (file.isEmpty() || cache().contains(file) || pending().contains(file) || pending().size() >= maxPending)
        return;
    pending().insert(file, QtConcurrent::run(QThreadPool::globalInstance(), &QuestionImageLoader::decode, file));
}

void QuestionImageLoader::waitForPrefetches()
{
    for (QFuture<QImage> &decoding : pending())
        decoding.waitForFinished();
}

void QuestionImageLoader::clear()
{
    waitForPrefetches();
    pending().clear();
    cache().clear();
    s_decodes.store(0, std::memory_order_relaxed);
}
