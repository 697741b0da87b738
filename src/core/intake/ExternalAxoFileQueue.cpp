// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/ExternalAxoFileQueue.h"

// Holds waiting paths in a list, appended at the back and read from the front. Both readers test
// for an empty list before calling first() or takeFirst(), which need an element.
void ExternalAxoFileQueue::add(const QString &path)
{
    m_paths.append(path);
}

std::optional<QString> ExternalAxoFileQueue::peek() const
{
    if (m_paths.isEmpty())
        return std::nullopt;
    return m_paths.first();
}

std::optional<QString> ExternalAxoFileQueue::removeFirst()
{
    if (m_paths.isEmpty())
        return std::nullopt;
    return m_paths.takeFirst();
}
