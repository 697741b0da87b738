// SPDX-License-Identifier: GPL-3.0-or-later
// The bank readers through their one entry: the first byte picks the format (even: GIFT, odd:
// Moodle XML), the rest is the bank. A bank either reads, with questions, or fails with a
// message; what it reads, written out in the same format, reads back to the same questions.
#include "core/banks/BankReader.h"
#include "core/banks/GiftWriter.h"
#include "core/banks/MoodleXmlWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

// What a round trip keeps of a question: runs of white space count as one blank, as in HTML, and
// a picture counts by its bytes (its name may change); a picture the bank does not hold is left out.
QStringList comparable(const BankQuestion &question)
{
    QStringList fields{QString::number(int(question.kind)), question.name.simplified(), question.category.simplified(),
                       question.explanation.simplified()};
    for (const RichLine &line : question.lines) {
        if (!line.isPicture())
            fields << QStringLiteral("text ") + line.text.simplified();
        else if (question.pictures.contains(line.picture))
            fields << QStringLiteral("picture ") + QString::fromLatin1(question.pictures.value(line.picture).toBase64());
    }
    for (const BankChoice &choice : question.choices)
        fields << choice.text.simplified() << QString::number(choice.correct);
    for (const BankPair &pair : question.pairs)
        fields << pair.question.simplified() << pair.answer.simplified();
    return fields;
}

// GIFT cannot write "->" in a matching subquestion: the writer leaves such a question out.
bool writable(BankReader::Format format, const BankQuestion &question)
{
    return format != BankReader::Format::Gift
           || std::none_of(question.pairs.cbegin(), question.pairs.cend(),
                           [](const BankPair &pair) { return pair.question.contains(QStringLiteral("->")); });
}

QByteArray written(BankReader::Format format, const QList<BankQuestion> &questions)
{
    if (format == BankReader::Format::Gift)
        return GiftWriter::write(questions).text;
    // Each question's own pictures, as the exam would hold them.
    QList<BankQuestion> renamed = questions;
    QMap<QString, QByteArray> pictures;
    for (qsizetype i = 0; i < renamed.size(); ++i) {
        for (RichLine &line : renamed[i].lines) {
            if (!line.isPicture())
                continue;
            const QString name = QStringLiteral("q%1-%2").arg(i).arg(pictures.size());
            if (questions[i].pictures.contains(line.picture))
                pictures.insert(name, questions[i].pictures.value(line.picture));
            line.picture = name;
        }
    }
    return MoodleXmlWriter::write(renamed, [&pictures](const QString &name) -> std::optional<QByteArray> {
               if (!pictures.contains(name))
                   return std::nullopt;
               return pictures.value(name);
           }).xml;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const BankReader::Format format = data[0] % 2 == 0 ? BankReader::Format::Gift : BankReader::Format::MoodleXml;
    const QByteArray bank(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const BankReadResult result = BankReader::read(format, bank);
    if (result.ok() != result.error.isEmpty() || result.ok() == result.questions.isEmpty())
        std::abort(); // either questions or an error
    if (!result.ok())
        return 0;
    QList<BankQuestion> questions;
    for (const BankQuestion &question : result.questions) {
        if (writable(format, question))
            questions.append(question);
    }
    if (questions.isEmpty())
        return 0;
    const BankReadResult back = BankReader::read(format, written(format, questions));
    if (back.questions.size() != questions.size())
        std::abort(); // a question did not come back
    for (qsizetype i = 0; i < questions.size(); ++i) {
        if (comparable(back.questions[i]) != comparable(questions[i]))
            std::abort(); // the round trip changed a question
    }
    return 0;
}
