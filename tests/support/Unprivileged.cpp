// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drops root's rights by switching the effective user id while an object lives, or by wrapping a
// command in setpriv; a process that is not root is left as it is. isRoot() looks at the effective
// id, so command() returns the program unwrapped while a switched object lives.
constexpr uid_t nobody = 65534;

} // namespace

Unprivileged::Unprivileged()
{
    if (!isRoot())
        return;
    QVERIFY2(::seteuid(nobody) == 0, "cannot act as the user nobody");
    m_switched = true;
}

Unprivileged::~Unprivileged()
{
    // The real user id is still root's, which is what permits the way back. Failure aborts, as
    // later tests would otherwise run as the wrong user.
    if (m_switched && ::seteuid(0) != 0)
        qFatal("cannot act as root again");
}

bool Unprivileged::isRoot()
{
    return ::geteuid() == 0;
}

QStringList Unprivileged::command(const QString &program, const QStringList &arguments)
{
    if (!isRoot())
        return QStringList{program} + arguments;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(nobody),
                       QStringLiteral("--regid=%1").arg(nobody), QStringLiteral("--clear-groups"), program}
        + arguments;
}

void Unprivileged::openUp(const QString &path)
{
    // Up to the temporary directory, where the tests keep their files.
    const QString top = QDir::cleanPath(QDir::tempPath());
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With /tmp as top, /tmp/a/f visits f and a and stops at /tmp; the added slash keeps /tmpx
    // from matching.
    while (current.startsWith(top + QLatin1Char('/'))) {
        struct stat info {};
        // Bits are only added, and only to directories: 0700 becomes 0755.
        if (::stat(QFile::encodeName(current).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            ::chmod(QFile::encodeName(current).constData(), (info.st_mode & 07777) | 0755);
        current = QFileInfo(current).absolutePath();
    }
}

void Unprivileged::setMode(const QString &path, int mode)
{
    QVERIFY2(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0, qPrintable(path));
}
