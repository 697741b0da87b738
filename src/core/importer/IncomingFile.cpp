// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/IncomingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Collects a download in a temporary file in the target's directory and gives it the target's name
// in place(). open() settles on one of two ways and the later calls follow it: a descriptor of 0
// or more means a Linux file without a name, otherwise m_temporary holds a named one. write() and
// place() therefore need an open() that succeeded. When the object goes away unplaced, closing the
// descriptor frees the unnamed file, and QTemporaryFile removes its own.
std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

#ifdef Q_OS_LINUX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

IncomingFile::IncomingFile(QString target)
    : m_target(std::move(target))
{
}

IncomingFile::~IncomingFile()
{
#ifdef Q_OS_LINUX
    closeUnnamed();
#endif
}

QString IncomingFile::open()
{
    const QString directory = QFileInfo(m_target).absolutePath();
#ifdef Q_OS_LINUX
    // O_TMPFILE takes the directory instead of a file name. That puts the file on the target's
    // file system, without which neither linkat nor rename could place it. Kernels that do not
    // know the flag answer EISDIR, hence that value in the test below.
    m_descriptor = ::open(QFile::encodeName(directory).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_descriptor >= 0)
        return QString();
    // File systems without unnamed files take the named temporary file.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return QStringLiteral("cannot create a temporary file in %1: %2").arg(directory, systemError(errno));
#endif
    m_temporary = std::make_unique<QTemporaryFile>(QDir(directory).filePath(QStringLiteral(".download-XXXXXX.part")));
    if (!m_temporary->open())
        return QStringLiteral("cannot create a temporary file in %1: %2").arg(directory, m_temporary->errorString());
    return QString();
}

bool IncomingFile::write(const char *data, qsizetype size)
{
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0) {
        // The system may take fewer bytes than offered: if 4096 of 10000 are written, data moves
        // on by 4096 and the remaining 5904 are tried again. EINTR means a signal came before
        // anything was written, so the same call is repeated.
        while (size > 0) {
            const ssize_t written = ::write(m_descriptor, data, size_t(size));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A result of 0 sets no errno and is reported as a full disk.
                m_error = QStringLiteral("cannot write the download of %1: %2").arg(m_target, systemError(written < 0 ? errno : ENOSPC));
                return false;
            }
            data += written;
            size -= written;
        }
        return true;
    }
#endif
    if (m_temporary->write(data, size) == size)
        return true;
    m_error = QStringLiteral("cannot write %1: %2").arg(m_temporary->fileName(), m_temporary->errorString());
    return false;
}

QString IncomingFile::place()
{
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0)
        return placeUnnamed();
#endif
    return placeTemporary();
}

#ifdef Q_OS_LINUX
// Linked in under the place's name when nothing is there; over a file, linked in under a
// hidden name first and then renamed, which replaces the file in one step.
QString IncomingFile::placeUnnamed()
{
    // linkat needs a path as its source. This entry is a link to the open file, and
    // AT_SYMLINK_FOLLOW makes the new name belong to that file, not to the entry.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_descriptor);
    const QByteArray target = QFile::encodeName(m_target);
    QString failure;
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
        closeUnnamed();
        return QString();
    }
    if (errno != EEXIST) {
        // The text is made before closing, since close() may change errno.
        failure = QStringLiteral("cannot move the download to %1: %2").arg(m_target, systemError(errno));
        closeUnnamed();
        return failure;
    }
    const QString directory = QFileInfo(m_target).absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The random number becomes 16 hexadecimal digits with leading zeros, so 255 gives
        // "00000000000000ff". A name already in use leads to another attempt.
        const QByteArray hidden = QFile::encodeName(
            QDir(directory).filePath(QStringLiteral(".download-%1.part").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, hidden.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            failure = QStringLiteral("cannot move the download to %1: %2").arg(m_target, systemError(errno));
            break;
        }
        if (::rename(hidden.constData(), target.constData()) != 0) {
            failure = QStringLiteral("cannot move the download to %1: %2").arg(m_target, systemError(errno));
            ::unlink(hidden.constData());
        }
        // After a successful rename the file lives on under the target's name; after a failed one
        // its hidden name is gone and closing frees it.
        closeUnnamed();
        return failure;
    }
    if (failure.isEmpty())
        failure = QStringLiteral("cannot move the download to %1: no free temporary name").arg(m_target);
    closeUnnamed();
    return failure;
}

void IncomingFile::closeUnnamed()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // Makes a further call do nothing, as when the destructor runs after place().
    m_descriptor = -1;
}
#endif

// Moves the complete temporary file to its place in one step, replacing any file there. Where
// no file is there yet, the temporary file is linked in under its final name directly.
QString IncomingFile::placeTemporary()
{
    QTemporaryFile &file = *m_temporary;
    // Bytes still in the buffer are written now, so that a full disk is noticed before the file
    // gets its final name.
    if (!file.flush())
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    if (!QFileInfo::exists(m_target)) {
        if (!file.rename(m_target))
            return QStringLiteral("cannot move the download to %1: %2").arg(m_target, file.errorString());
        // The object would otherwise delete the file under its new name when it is destroyed.
        file.setAutoRemove(false);
        return QString();
    }
    file.close();
    std::error_code error;
    // Used because Qt's own rename refuses to replace an existing file. Auto-removal stays on
    // until this has succeeded, so a failure still removes the temporary file.
    std::filesystem::rename(nativePath(file.fileName()), nativePath(m_target), error);
    if (error)
        return QStringLiteral("cannot move the download to %1: %2").arg(m_target, QString::fromStdString(error.message()));
    file.setAutoRemove(false);
    return QString();
}
