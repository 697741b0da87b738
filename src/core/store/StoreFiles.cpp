// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/StoreFiles.h"

#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Wraps POSIX and std::filesystem calls so that failures become StoreError with the path and the
// system's reason. Outcomes a caller is expected to handle are returned instead: a name already
// taken when linking, or an exchange the system does not support. Paths pass through one encoding
// step, so the different calls see the same bytes for a name.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(native(path).toStdString());
}

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    // The three texts are filled in by one arg() call, so a path that contains "%3" is not itself
    // substituted.
    throw StoreError(QStringLiteral("%1 %2: %3").arg(what, path, StoreFiles::errorText(error)));
}

QString randomPart()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    // sizeof counts the closing zero, so the bound is 37 - 1 = 36 and the index runs from 0 to 35.
    // Eight characters give 36^8, about 2.8 million million names.
    for (int i = 0; i < 8; ++i)
        part.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))]));
    return part;
}

} // namespace

QString StoreFiles::errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void StoreFiles::makeDirectories(const QString &directory)
{
    std::error_code error;
    std::filesystem::create_directories(fsPath(directory), error);
    if (error)
        fail(QStringLiteral("cannot create the directory"), directory, error.value());
    // A directory that already exists is no error; what counts is that the path is a directory in
    // the end.
    if (!QFileInfo(directory).isDir())
        fail(QStringLiteral("cannot create the directory"), directory, ENOTDIR);
}

void StoreFiles::writeNewFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = native(path);
    // O_EXCL makes the call fail if the name exists, so an existing file is neither overwritten
    // nor reached by the unlink below.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(QStringLiteral("cannot write"), path, errno);
    qsizetype written = 0;
    int error = 0;
    while (written < bytes.size()) {
        // write() may take only part: of 10000 bytes it may accept 4096, and the next round offers
        // the remaining 5904 from there.
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        written += step;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // The descriptor is closed on failure too, and the first error is the one reported.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(name.constData());
        fail(QStringLiteral("cannot write"), path, error);
    }
}

// link() tests and creates in one step, so no other process can slip in between. Both names then
// lead to the same file; from is not removed.
bool StoreFiles::linkWithoutReplacing(const QString &from, const QString &to)
{
    if (::link(native(from).constData(), native(to).constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    fail(QStringLiteral("cannot create"), to, errno);
}

// An existing file at the target is replaced without notice, so callers that must not lose one
// check beforehand.
void StoreFiles::rename(const QString &from, const QString &to)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        fail(QStringLiteral("cannot move %1 to").arg(from), to, errno);
}

bool StoreFiles::exchange(const QString &a, const QString &b)
{
    // The swap is atomic and needs both names to exist. False means that nothing was changed.
    if (::renameat2(AT_FDCWD, native(a).constData(), AT_FDCWD, native(b).constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return false;
    fail(QStringLiteral("cannot exchange %1 with").arg(a), b, errno);
}

void StoreFiles::removeFile(const QString &path)
{
    // A file that is already gone counts as deleted, so a removal can be repeated.
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("cannot delete"), path, errno);
}

void StoreFiles::removeTree(const QString &path)
{
    std::error_code error;
    std::filesystem::remove_all(fsPath(path), error);
    if (error)
        fail(QStringLiteral("cannot delete"), path, error.value());
}

QString StoreFiles::makeUniqueDirectory(const QString &parent, const QString &prefix)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = QDir(parent).filePath(prefix + randomPart());
        // mkdir() both tests and claims the name, so only a name already taken leads to another
        // attempt.
        if (::mkdir(native(path).constData(), 0755) == 0)
            return path;
        if (errno != EEXIST)
            fail(QStringLiteral("cannot create the directory"), path, errno);
    }
    fail(QStringLiteral("cannot create a directory in"), parent, EEXIST);
}

// Only looks and creates nothing, so the name is free at the time of the check but not reserved.
// Links with a missing target count as taken.
QString StoreFiles::unusedName(const QString &parent, const QString &prefix, const QString &suffix)
{
    for (;;) {
        QString path = QDir(parent).filePath(prefix + randomPart() + suffix);
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            return path;
    }
}
