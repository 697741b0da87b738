// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/HandOverMessage.h"

#include <QJsonArray>
#include <QJsonDocument>

// Turns a list of paths into one line of JSON and back, and defines the fixed reply that confirms
// a message.
const QByteArray HandOverMessage::acknowledgement = QByteArrayLiteral("ok\n");

QByteArray HandOverMessage::encode(const QStringList &paths)
{
    // Compact JSON has no line breaks and escapes those inside a path, so the added one can only
    // mean the end of the message.
    return QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> HandOverMessage::decode(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList paths;
    for (const auto &value : document.array()) {
        // One element that is not a text rejects the whole message. An empty array is valid and
        // gives an empty list, not nullopt.
        if (!value.isString())
            return std::nullopt;
        paths.append(value.toString());
    }
    return paths;
}
