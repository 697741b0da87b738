// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileBody.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

// Reads a range of an open file piece by piece, comparing the file's size and modification time
// with the given version before each piece. The object owns the descriptor until release() hands
// it over.
FileBody::FileBody(int descriptor, qint64 offset, qint64 length, Version version)
    : m_descriptor(descriptor)
    , m_offset(offset)
    , m_length(length)
    , m_version(version)
{
}

FileBody::~FileBody()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

int FileBody::release()
{
    const int descriptor = m_descriptor;
    // With -1 the destructor closes nothing and read() fails.
    m_descriptor = -1;
    return descriptor;
}

FileBody::Version FileBody::versionOf(int descriptor)
{
    struct stat status{};
    if (::fstat(descriptor, &status) != 0)
        return {-1, 0};
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

qint64 FileBody::read(qint64 position, char *buffer, qint64 room) const
{
    if (m_descriptor < 0 || position < 0 || position >= m_length)
        return -1;
    const Version now = versionOf(m_descriptor);
    if (now.size != m_version.size || now.modifiedNs != m_version.modifiedNs)
        return -1;
    // Positions count from the body's start: with offset 100 and length 50, position 40 leaves at
    // most 10 bytes, read from file offset 140.
    const qint64 wanted = qMin(room, m_length - position);
    while (true) {
        const ssize_t got = ::pread(m_descriptor, buffer, size_t(wanted), off_t(m_offset + position));
        if (got < 0 && errno == EINTR)
            continue;
        // Nothing where the version said there were bytes: the file changed after all.
        return got > 0 ? qint64(got) : -1;
    }
}
