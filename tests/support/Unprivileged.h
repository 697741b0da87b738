// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Makes file permissions bind in a test, also when the tests run as root (who may write
// anywhere): while an Unprivileged lives, the process acts as the user "nobody" (its effective
// user id); for another process, command() runs a program as that user. The paths such a process
// must reach are opened up with openUp(), because temporary directories are private to their
// owner.
class Unprivileged
{
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    static bool isRoot();
    // The program and arguments to start so that the program runs without privileges.
    static QStringList command(const QString &program, const QStringList &arguments);
    // Lets everyone read and enter path and every directory above it, up to the temporary
    // directory.
    static void openUp(const QString &path);
    // Sets the permission bits of path (0555 for a read-only directory, ...).
    static void setMode(const QString &path, int mode);

private:
    bool m_switched = false;
};
