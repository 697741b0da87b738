// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/PictureImport.h"

#include "core/authoring/DesignFile.h"
#include "core/banks/BankExamBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

// Stores pictures as JPEG files in a folder, from a source file or from an image in memory. Both
// entry points first obtain the JPEG bytes and then pass them to store(), which creates the folder
// if needed, lets freeName() pick a name and writes the file unless the same bytes are already
// there. Empty bytes stand for failure, and failures are returned as a Result with an empty name
// and an error text.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A free name in the folder for `bytes`: the base name, else base-2, base-3, ...; a file that
// already holds the same bytes is taken as it is.
QString freeName(const QDir &folder, const QString &wanted, const QByteArray &bytes, bool *exists)
{
    // Only the last suffix is dropped, so plan.v2.png gives plan.v2 before the name is cleaned.
    const QString stem = BankExamBuilder::safePictureName(QFileInfo(wanted).completeBaseName());
    for (int attempt = 1;; ++attempt) {
        const QString name = attempt == 1 ? stem + QStringLiteral(".jpg") : QStringLiteral("%1-%2.jpg").arg(stem).arg(attempt);
        const QString path = folder.filePath(name);
        if (!QFileInfo::exists(path)) {
            *exists = false;
            return name;
        }
        // If a.jpg holds other bytes but a-2.jpg holds these, a-2.jpg is returned with *exists
        // true, and store() skips the write.
        if (readAll(path) == bytes) {
            *exists = true;
            return name;
        }
    }
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    // JPEG has no transparency: a transparent picture is laid on white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is written.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    return writer.write(flat) ? bytes : QByteArray();
}

PictureImport::Result store(const QString &folderPath, const QByteArray &bytes, const QString &wanted, QSize size)
{
    QDir folder(folderPath);
    if (!folder.exists() && !QDir().mkpath(folderPath))
        return {{}, {}, QStringLiteral("%1: cannot create the folder").arg(folderPath)};
    bool exists = false;
    const QString name = freeName(folder, wanted, bytes, &exists);
    if (!exists) {
        const QString problem = DesignFile::writeWhole(folder.filePath(name), bytes);
        if (!problem.isEmpty())
            return {{}, {}, QStringLiteral("%1: %2").arg(folder.filePath(name), problem)};
    }
    return {name, size, {}};
}

} // namespace

PictureImport::Result PictureImport::copyInto(const QString &folder, const QString &sourcePath)
{
    QImageReader reader(sourcePath);
    const QByteArray format = reader.format();
    // A JPEG is decoded too, although its bytes are copied as they are: this rejects unreadable
    // files and gives the size.
    const QImage image = reader.read();
    if (image.isNull())
        return {{}, {}, QStringLiteral("%1: %2").arg(sourcePath, reader.errorString())};
    // Copying a JPEG unchanged avoids a second lossy compression and lets a repeated import match
    // the stored file byte for byte.
    QByteArray bytes = format == "jpeg" || format == "jpg" ? readAll(sourcePath) : jpegOf(image);
    if (bytes.isEmpty())
        return {{}, {}, QStringLiteral("%1: cannot be stored as JPEG").arg(sourcePath)};
    return store(folder, bytes, sourcePath, image.size());
}

// Any suffix in `wanted` is replaced: tile.png is stored as tile.jpg, or tile-2.jpg if that name
// holds another picture.
PictureImport::Result PictureImport::saveInto(const QString &folder, const QImage &image, const QString &wanted)
{
    const QByteArray bytes = jpegOf(image);
    if (bytes.isEmpty())
        return {{}, {}, QStringLiteral("cannot store the picture as JPEG")};
    return store(folder, bytes, wanted, image.size());
}
