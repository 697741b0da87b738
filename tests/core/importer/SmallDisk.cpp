// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QtTest>

#include <sys/mount.h>

SmallDisk::SmallDisk(const QString &directory, qint64 bytes)
    : m_directory(directory)
{
    QDir().mkpath(directory);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // The size option caps the file system. If the mount is refused, directory stays an ordinary
    // directory.
    m_mounted = ::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount out of the tree even while files on it are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_directory).constData(), MNT_DETACH);
}

void SmallDisk::fillLeaving(const QString &path, qint64 left) const
{
    QStorageInfo disk(m_directory);
    disk.refresh();
    // With 3 MiB free and left at 64 KiB, 3080192 bytes are written; with no more than left free,
    // the file stays empty.
    const qint64 size = disk.bytesAvailable() - left;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (size > 0)
        QCOMPARE(file.write(QByteArray(size, 'f')), size);
}
