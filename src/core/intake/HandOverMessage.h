// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// What a second start of the program sends to the running one over the local socket: one line
// holding a JSON array of the absolute paths of the exam files it was given (maybe none).
class HandOverMessage
{
public:
    HandOverMessage() = delete;

    // Messages longer than this are refused before they are read whole.
    static constexpr qsizetype maximumSize = qsizetype(256) * 1024;
    static const QByteArray acknowledgement;

    static QByteArray encode(const QStringList &paths);
    // The paths of one line (without its line break); none when the line is not a JSON array
    // of texts.
    static std::optional<QStringList> decode(const QByteArray &line);
};
