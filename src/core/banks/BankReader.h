// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankReadResult.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The one entry to the bank readers: the format by its command-line name, and the reading,
// which also fails a bank of which no question can be packed.
class BankReader
{
public:
    BankReader() = delete;

    enum class Format { MoodleXml, Gift };

    // "moodle-xml" or "gift"; none for another name.
    static std::optional<Format> formatNamed(const QString &name);
    static BankReadResult read(Format format, const QByteArray &bytes);
};
