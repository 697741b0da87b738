// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/FileOpenChannel.h"

// Buffers delivered paths until the program reports ready, then passes each later one straight on
// as a signal. Raise requests are not buffered: they are emitted at once, ready or not.
FileOpenChannel &FileOpenChannel::instance()
{
    static FileOpenChannel channel;
    return channel;
}

void FileOpenChannel::deliver(const QString &path)
{
    if (!m_ready) {
        m_collected.append(path);
        return;
    }
    emit onFileOpened(path);
}

void FileOpenChannel::requestRaise()
{
    emit raiseRequested();
}

QStringList FileOpenChannel::fileOpenReady()
{
    m_ready = true;
    // Empties the list while returning it, so a second call does not give the same paths again.
    return std::exchange(m_collected, {});
}

void FileOpenChannel::reset()
{
    m_collected.clear();
    m_ready = false;
}
