// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankReader.h"

#include "core/banks/BankLimits.h"
#include "core/banks/GiftReader.h"
#include "core/banks/MoodleXmlReader.h"

// Picks the reader for a format and wraps it in the checks common to both formats, one on the
// input's size before reading and one on the questions found after it.
std::optional<BankReader::Format> BankReader::formatNamed(const QString &name)
{
    if (name == u"moodle-xml")
        return Format::MoodleXml;
    if (name == u"gift")
        return Format::Gift;
    return std::nullopt;
}

BankReadResult BankReader::read(Format format, const QByteArray &bytes)
{
    if (bytes.size() > BankLimits::inputBytes)
        return BankReadResult::failure(0, QStringLiteral("the bank is larger than 100 MiB; a bank is refused beyond that"));
    BankReadResult result = format == Format::MoodleXml ? MoodleXmlReader::read(bytes) : GiftReader::read(bytes);
    if (result.ok() && result.questions.isEmpty()) {
        const qsizetype skipped = result.notes.size();
        BankReadResult failure = BankReadResult::failure(
            0, skipped == 0 ? QStringLiteral("the bank holds no question")
                            : QStringLiteral("no question of the bank can be packed (see the notes above)"));
        // failure() starts from an empty result, so the notes its message points to have to be
        // carried over.
        failure.notes = result.notes;
        return failure;
    }
    return result;
}
