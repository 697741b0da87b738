// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// An answer's body sent straight from an open file: `length` bytes from `offset`. The
// descriptor is closed with this object unless the HTTP layer has taken it over by release().
class FileBody
{
public:
    FileBody(int descriptor, qint64 offset, qint64 length);
    ~FileBody();
    FileBody(const FileBody &) = delete;
    FileBody &operator=(const FileBody &) = delete;

    qint64 offset() const { return m_offset; }
    qint64 length() const { return m_length; }
    // The descriptor, no longer closed here; -1 when it was taken already.
    int release();

private:
    int m_descriptor;
    qint64 m_offset;
    qint64 m_length;
};
