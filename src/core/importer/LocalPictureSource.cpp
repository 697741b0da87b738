// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/LocalPictureSource.h"

#include "core/store/FileHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Fetches a picture from a local folder in place of a download, giving empty text on success and
// otherwise the reason. Only the last segment of the URL counts: a path "/x/a/1.png" reads "1.png"
// directly in m_folder. The name and the target are checked before a folder or file is created.
LocalPictureSource::LocalPictureSource(QString folder)
    : m_folder(std::move(folder))
{
}

QCoro::Task<QString> LocalPictureSource::download(QUrl url, QString savePath, QString containingDirectory)
{
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || !FileHelper::isSafeImageName(name))
        co_return QStringLiteral("%1 names no picture").arg(url.toString());
    const QString target = QFileInfo(savePath).absolutePath();
    // As for a download: the place must lie inside the containing directory once links are
    // resolved, checked on the nearest folder that exists before anything is created.
    QString existing = target;
    // Needed because a folder that does not exist has no canonical path. With only "/img" present,
    // "/img/c/a" climbs to "/img"; the root is its own parent and ends the loop.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const QString inside = QFileInfo(containingDirectory).canonicalFilePath();
    const QString nearest = QFileInfo(existing).canonicalFilePath();
    if (inside.isEmpty() || !(nearest == inside || nearest.startsWith(inside + QLatin1Char('/'))))
        co_return QStringLiteral("%1 lies outside %2").arg(savePath, containingDirectory);
    QFile source(QDir(m_folder).filePath(name));
    if (!source.open(QIODevice::ReadOnly))
        co_return QStringLiteral("%1: %2").arg(source.fileName(), source.errorString());
    if (!QDir().mkpath(target))
        co_return QStringLiteral("%1: cannot create the folder").arg(target);
    // QSaveFile writes to a temporary file until commit(), so a failed write leaves an earlier
    // picture at savePath untouched.
    QSaveFile copy(savePath);
    if (!copy.open(QIODevice::WriteOnly))
        co_return QStringLiteral("%1: %2").arg(savePath, copy.errorString());
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) != bytes.size() || !copy.commit())
        co_return QStringLiteral("%1: %2").arg(savePath, copy.errorString());
    co_return QString();
}
