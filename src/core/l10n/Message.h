// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/l10n/PluralRule.h"

#include <QMap>
#include <QString>
#include <QStringList>

// One entry of a message catalogue: either a constant text or a text with named
// placeholders ("{current}") that is filled with the caller's arguments by position:
// the first argument replaces the first declared parameter, and so on. A text with a count
// has one such text per plural form of its language; the count's argument picks the form.
class Message
{
public:
    Message() = default;

    static Message constant(const QString &text);
    static Message function(const QStringList &parameters, const QString &pattern);
    // `counted` names the parameter whose argument is the count; `forms` holds the text of each
    // plural form the rule tells apart ("other" at least).
    static Message plural(const QStringList &parameters, const QString &counted,
                          const QMap<PluralCategory, QString> &forms, PluralRule rule);

    bool isFunction() const { return m_isFunction; }
    const QStringList &parameters() const { return m_parameters; }
    // The text with placeholders; of a text with a count, its "other" form.
    const QString &pattern() const { return m_pattern; }
    bool isPlural() const { return !m_forms.isEmpty(); }
    const QString &counted() const { return m_counted; }
    const QMap<PluralCategory, QString> &forms() const { return m_forms; }

    // The text of the message. A constant ignores the arguments; a function takes one
    // argument per parameter, a missing one counting as empty. Arguments are inserted
    // literally: placeholders inside an argument are not expanded again. A count that is not a
    // whole number takes the "other" form.
    QString apply(const QStringList &arguments = {}) const;

private:
    const QString &patternFor(const QStringList &arguments) const;

    bool m_isFunction = false;
    QStringList m_parameters;
    QString m_pattern;
    QString m_counted;
    QMap<PluralCategory, QString> m_forms;
    PluralRule m_rule = PluralRule::english();
};
