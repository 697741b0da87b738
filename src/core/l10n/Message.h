// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// One entry of a message catalogue: either a constant text or a text with named
// placeholders ("{current}") that is filled with the caller's arguments by position:
// the first argument replaces the first declared parameter, and so on.
class Message
{
public:
    Message() = default;

    static Message constant(const QString &text);
    static Message function(const QStringList &parameters, const QString &pattern);

    bool isFunction() const { return m_isFunction; }
    const QStringList &parameters() const { return m_parameters; }
    const QString &pattern() const { return m_pattern; }

    // The text of the message. A constant ignores the arguments; a function takes one
    // argument per parameter, a missing one counting as empty. Arguments are inserted
    // literally: placeholders inside an argument are not expanded again.
    QString apply(const QStringList &arguments = {}) const;

private:
    bool m_isFunction = false;
    QStringList m_parameters;
    QString m_pattern;
};
