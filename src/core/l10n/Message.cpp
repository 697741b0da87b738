// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/Message.h"

// Builds catalogue messages through two factories and turns them into text in one left-to-right
// pass over the pattern. A constant leaves the function flag false, which makes apply return the
// pattern as it stands. A function stores its parameter names, whose positions select the caller's
// arguments.
Message Message::constant(const QString &text)
{
    Message message;
    message.m_pattern = text;
    return message;
}

Message Message::function(const QStringList &parameters, const QString &pattern)
{
    Message message;
    message.m_isFunction = true;
    message.m_parameters = parameters;
    message.m_pattern = pattern;
    return message;
}

QString Message::apply(const QStringList &arguments) const
{
    if (!m_isFunction)
        return m_pattern;

    QString result;
    result.reserve(m_pattern.size() + 16);
    qsizetype pos = 0;
    while (pos < m_pattern.size()) {
        const qsizetype open = m_pattern.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = m_pattern.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        // With parameters current and all and arguments 3 and 10, "{all}" has index 1 and becomes
        // 10.
        const QString name = m_pattern.mid(open + 1, close - open - 1);
        const qsizetype index = m_parameters.indexOf(name);
        result += QStringView(m_pattern).mid(pos, open - pos);
        if (index < 0) {
            // Not one of ours: keep the braces as written.
            result += QStringView(m_pattern).mid(open, close - open + 1);
        } else if (index < arguments.size()) {
            result += arguments.at(index);
        }
        pos = close + 1;
    }
    // Also covers an opening brace without a closing one: the tail is copied unchanged, brace
    // included.
    result += QStringView(m_pattern).mid(pos);
    return result;
}
