// The bank readers through their one entry: the first byte picks the format (even: GIFT, odd:
// Moodle XML), the rest is the bank. A bank that reads either packs questions or fails with a
// message; the packed questions, written out in the same format, read back to the same questions.
#include "core/banks/BankExamBuilder.h"
#include "core/banks/BankReader.h"
#include "core/banks/ExamBankQuestions.h"
#include "core/banks/GiftWriter.h"
#include "core/banks/MoodleXmlWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

QList<BankQuestion> roundTrip(BankReader::Format format, const BankExamBuilder::Packed &packed)
{
    const QList<BankQuestion> questions = ExamBankQuestions::collect(packed.exam).questions;
    if (format == BankReader::Format::Gift)
        return BankReader::read(format, GiftWriter::write(questions).text).questions;
    const auto pictures = [&packed](const QString &name) -> std::optional<QByteArray> {
        for (const BankExamBuilder::Picture &picture : packed.pictures) {
            if (picture.name == name)
                return picture.bytes;
        }
        return std::nullopt;
    };
    return BankReader::read(format, MoodleXmlWriter::write(questions, pictures).xml).questions;
}

// What a round trip keeps; runs of white space count as one blank, as in HTML.
QStringList comparable(const Questions &question)
{
    QStringList fields{question.AskHtml.value_or(QString()).simplified(), question.Explanation.value_or(QString()).simplified(),
                       QString::number(question.QuestionType.value_or(-1)), question.Memo.value_or(QString())};
    for (const ChoicesItems &choice : question.ChoicesItems)
        fields << choice.ChoiceText.value_or(QString()).simplified() << QString::number(choice.IsCorrect.value_or(false));
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const BankReader::Format format = data[0] % 2 == 0 ? BankReader::Format::Gift : BankReader::Format::MoodleXml;
    const QByteArray bank(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const BankReadResult result = BankReader::read(format, bank);
    if (result.ok() == result.error.isEmpty() && result.ok() == !result.questions.isEmpty()) {
        // as documented
    } else {
        std::abort();
    }
    if (!result.ok())
        return 0;
    BankExamBuilder::Fields fields;
    fields.uniqueCode = QStringLiteral("U");
    const BankExamBuilder::Packed packed = BankExamBuilder::build(result.questions, fields);
    const BankExamBuilder::Packed again = BankExamBuilder::build(roundTrip(format, packed), fields);
    if (again.exam.Questions.size() != packed.exam.Questions.size())
        std::abort(); // a packed question did not come back
    for (qsizetype i = 0; i < packed.exam.Questions.size(); ++i) {
        if (comparable(*packed.exam.Questions[i]) != comparable(*again.exam.Questions[i]))
            std::abort(); // the round trip changed a question
    }
    return 0;
}
