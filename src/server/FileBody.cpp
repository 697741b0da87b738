// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileBody.h"

#include <unistd.h>

// Owns one file descriptor until release() hands it over, leaving -1 behind so that the destructor
// has nothing to close.
FileBody::FileBody(int descriptor, qint64 offset, qint64 length)
    : m_descriptor(descriptor)
    , m_offset(offset)
    , m_length(length)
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
    m_descriptor = -1;
    return descriptor;
}
