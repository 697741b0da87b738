// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// An answer's body read from an open file as the socket takes it: `length` bytes from
// `offset`, of the version of the file the answer describes (its size and modification time).
// Once the file is no longer that version (it was cut short, grew or was written), read()
// fails, and the HTTP layer ends the connection at once instead of waiting for bytes that will
// never come; the next request describes the new version. The descriptor is closed with this
// object unless it was taken by release().
class FileBody
{
public:
    struct Version
    {
        qint64 size = 0;
        qint64 modifiedNs = 0;
    };

    FileBody(int descriptor, qint64 offset, qint64 length, Version version);
    ~FileBody();
    FileBody(const FileBody &) = delete;
    FileBody &operator=(const FileBody &) = delete;

    qint64 offset() const { return m_offset; }
    qint64 length() const { return m_length; }
    // The descriptor, no longer closed here; -1 when it was taken already.
    int release();

    // Up to `room` bytes from `position` within the body into `buffer`; the count, or -1 when the
    // file is no longer the version described or cannot be read.
    qint64 read(qint64 position, char *buffer, qint64 room) const;

    // The version of an open file; nothing read when fstat fails (size -1).
    static Version versionOf(int descriptor);

private:
    int m_descriptor;
    qint64 m_offset;
    qint64 m_length;
    Version m_version;
};
