// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A small, real file system (tmpfs) mounted on a directory while the object lives, to fill up
// for tests of a full disk. Mounting needs the right to mount (root in the test container);
// where it is missing, mounted() is false and the test skips.
class SmallDisk
{
public:
    SmallDisk(const QString &directory, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Writes a file at path that leaves about `left` bytes free on the disk.
    void fillLeaving(const QString &path, qint64 left) const;

private:
    QString m_directory;
    bool m_mounted = false;
};
