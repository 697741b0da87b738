// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/Message.h"

// Builds catalogue entries and turns them into finished text. The factories start from a default
// Message, which is a constant until function() sets its flag, and plural() builds on function().
// apply() asks patternFor() for the text that suits the arguments, then fills its placeholders in
// one pass from left to right.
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

Message Message::plural(const QStringList &parameters, const QString &counted,
                        const QMap<PluralCategory, QString> &forms, PluralRule rule)
{
    // The "other" text doubles as the plain pattern, so patternFor() has something to return when
    // it can pick no form.
    Message message = function(parameters, forms.value(PluralCategory::Other));
    message.m_counted = counted;
    message.m_forms = forms;
    message.m_rule = rule;
    return message;
}

const QString &Message::patternFor(const QStringList &arguments) const
{
    if (m_forms.isEmpty())
        return m_pattern;
    const qsizetype index = m_parameters.indexOf(m_counted);
    bool whole = false;
    // A missing argument leaves `whole` false, just as "2.5" does, so the one test below covers
    // both.
    const qint64 count = index >= 0 && index < arguments.size() ? arguments.at(index).toLongLong(&whole) : 0;
    if (!whole)
        return m_pattern;
    const auto form = m_forms.constFind(m_rule.categoryOf(count));
    return form == m_forms.constEnd() ? m_pattern : *form;
}

QString Message::apply(const QStringList &arguments) const
{
    if (!m_isFunction)
        return m_pattern;
    const QString &pattern = patternFor(arguments);

    QString result;
    result.reserve(pattern.size() + 16);
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), open + 1);
        // An unclosed brace ends the search; the text from `pos` on is then copied as it stands.
        if (close < 0)
            break;
        const QString name = pattern.mid(open + 1, close - open - 1);
        const qsizetype index = m_parameters.indexOf(name);
        result += QStringView(pattern).mid(pos, open - pos);
        if (index < 0) {
            // Not one of ours: keep the braces as written.
            result += QStringView(pattern).mid(open, close - open + 1);
        } else if (index < arguments.size()) {
            result += arguments.at(index);
        }
        pos = close + 1;
    }
    result += QStringView(pattern).mid(pos);
    return result;
}
