// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The exam files waiting to be opened from outside the program, first in, first out.
// Adding never checks for duplicates: a path added twice is opened twice.
class ExternalAxoFileQueue
{
public:
    void add(const QString &path);
    std::optional<QString> peek() const;
    std::optional<QString> removeFirst();
    bool isNotEmpty() const { return !m_paths.isEmpty(); }
    QStringList paths() const { return m_paths; }

private:
    QStringList m_paths;
};
