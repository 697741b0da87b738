// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/l10n/Message.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The message catalogue of one locale: its name ("en", "de", "jp", "kr", "zh_CN", "zh_HK",
// "zh_TW") and its messages by key.
class MessageLookup
{
public:
    MessageLookup() = default;
    MessageLookup(const QString &localeName, QHash<QString, Message> messages);

    // Reads a catalogue file: one JSON object whose values are either a text (a constant
    // message), {"args": [names...], "text": "... {name} ..."} (a message with arguments) or
    // {"args": [...], "plural": "count", "text": {"one": "{count} run", "other": "{count} runs"}}
    // (a text with a count, one form per plural form of the catalogue's language).
    // Returns nothing and sets `error` when the document is not of that form.
    static std::optional<MessageLookup> fromJson(const QString &localeName, const QByteArray &json,
                                                 QString *error = nullptr);

    const QString &localeName() const { return m_localeName; }
    const QHash<QString, Message> &messages() const { return m_messages; }
    QStringList keys() const;

    // The text of `key` for these arguments, or nothing when the catalogue has no such key.
    std::optional<QString> lookupMessage(const QString &key, const QStringList &arguments = {}) const;

private:
    QString m_localeName;
    QHash<QString, Message> m_messages;
};
