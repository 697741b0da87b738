// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeFileWriter.h"

#include <QSaveFile>

#include <cstdio>

QString WholeFileWriter::write(const QString &path, const QByteArray &bytes)
{
    // Wraps the bytes as a single piece; the explicit braces select the other overload.
    return write(path, {QByteArrayView(bytes)});
}

QString WholeFileWriter::write(const QString &path, std::initializer_list<QByteArrayView> pieces)
{
    // Standard output cannot be taken back: pieces written before a failure stay written.
    if (path == QLatin1String("-")) {
        for (const QByteArrayView piece : pieces) {
            if (std::fwrite(piece.data(), 1, size_t(piece.size()), stdout) != size_t(piece.size()))
                return QStringLiteral("standard output could not be written");
        }
        // fwrite() may only fill a buffer, so an error such as a full disk can first show up here.
        if (std::fflush(stdout) != 0)
            return QStringLiteral("standard output could not be written");
        return QString();
    }
    // QSaveFile collects the data in a temporary file; an existing file at the path is replaced by
    // commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    for (const QByteArrayView piece : pieces) {
        if (file.write(piece.data(), piece.size()) != piece.size()) {
            // The reason is taken before cancelling, so that cancelling cannot affect it.
            QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
