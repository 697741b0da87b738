// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoFileDecoder.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonReader.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictBase64.h"
#include "core/store/ExamCode.h"
#include "core/store/FileHelper.h"

#include <QFile>
#include <QStringDecoder>


namespace {

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

AxoFileDecoder::Result failure(const char *code, const QString &reason)
{
    AxoFileDecoder::Result result;
    result.errorCode = QString::fromLatin1(code);
    result.reason = oneLine(reason);
    return result;
}

QString levelReason(const CodecError &error)
{
    return CodecError::levelName(error.level()) + QStringLiteral(": ") + error.reason();
}

// An ASCII file (every good one) read in pieces straight into its ciphertext, so neither the
// whole file nor a UTF-16 copy of it is held. Gives nothing when the file needs the careful
// road: a read error, or a piece that does not decode, a byte outside ASCII among them (that
// road then names the exact fault and its position).
std::optional<QByteArray> ciphertextOfAsciiFile(QFile &file)
{
    constexpr qint64 piece = qint64(1) << 20; // a multiple of four, so pieces are whole groups
    QByteArray ciphertext;
    ciphertext.reserve(qsizetype(file.size() / 4 * 3));
    // One buffer for every piece, decoded straight onto the end of the ciphertext.
    QByteArray text(qsizetype(piece), Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(text.data(), piece);
        if (read < 0 || file.error() != QFileDevice::NoError)
            return std::nullopt;
        const bool last = read < piece || file.atEnd();
        const qsizetype before = ciphertext.size();
        try {
            StrictBase64::decodeAppending(QByteArrayView(text.constData(), qsizetype(read)), ciphertext);
        } catch (const CodecError &) {
            return std::nullopt;
        }
        // Padding is allowed only at the very end of the text.
        if (!last && ciphertext.size() - before != qsizetype(read) / 4 * 3)
            return std::nullopt;
        if (last)
            return ciphertext;
    }
}

// The careful road, as the import reads a file: strict UTF-8, then the text levels.
std::optional<QByteArray> decryptText(QFile &file, const AesEcbCipher &cipher, AxoFileDecoder::Result &failed)
{
    if (!file.seek(0)) {
        failed = failure("readFileFailed", QStringLiteral("file: %1").arg(file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        failed = failure("readFileFailed", QStringLiteral("file: %1").arg(file.errorString()));
        return std::nullopt;
    }
    // A byte-order mark is kept as a character, which the Base64 level then refuses.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString fileText = utf8.decode(bytes);
    if (utf8.hasError()) {
        failed = failure("readFileFailed", QStringLiteral("file: the file is not valid UTF-8 text"));
        return std::nullopt;
    }
    return cipher.decryptToBytes(fileText);
}

// The file to its plaintext with the exam key setting.
std::optional<QByteArray> decrypt(QFile &file, AxoFileDecoder::Result &failed)
{
    try {
        EncryptUtils::initAes(AppSettings::current().examKey);
        const AesEcbCipher cipher = EncryptUtils::currentCipher();
        if (std::optional<QByteArray> ciphertext = ciphertextOfAsciiFile(file))
            return cipher.decryptBytes(std::move(*ciphertext)); // in place
        return decryptText(file, cipher, failed);
    } catch (const CodecError &error) {
        failed = failure("decryptFailed", levelReason(error));
        return std::nullopt;
    }
}

// Step Document: the text must be a JSON object. Plain UTF-8 objects are checked in one pass;
// the rest are parsed, which repairs invalid UTF-8 and gives the exact error.
AxoFileDecoder::Result document(QByteArray plain)
{
    AxoFileDecoder::Result result;
    if (ExamJsonText::isPlainObject(plain)) {
        result.json = std::move(plain);
        return result;
    }
    try {
        ExamJsonText::parse(plain);
    } catch (const CodecError &error) {
        return failure("invalidJson", levelReason(error));
    }
    result.json = QString::fromUtf8(plain).toUtf8();
    return result;
}

// The exam read with the import's reader; for a summary its questions are counted on the way
// and not kept (a document the direct reader leaves to the full parser is counted after it).
::Exam readExam(const QByteArray &plain, AxoFileDecoder::Step until, AxoFileDecoder::QuestionCounts &counts)
{
    if (until != AxoFileDecoder::Step::Summary)
        return AxoHandle::examFromJsonText(plain);
    const auto count = [&counts](const QuestionPtr &question) {
        counts.add(*question);
        return false;
    };
    if (std::optional<::Exam> read = ExamJsonReader::tryRead(plain, count, ExamJsonReader::QuestionTexts::Skipped))
        return std::move(*read);
    counts = {};
    ::Exam whole = AxoHandle::examFromDocument(ExamJsonText::parse(plain));
    for (const QuestionPtr &question : std::as_const(whole.Questions))
        counts.add(*question);
    whole.Questions.clear();
    return whole;
}

AxoFileDecoder::Result exam(const QByteArray &plain, AxoFileDecoder::Step until)
{
    AxoFileDecoder::Result result;
    try {
        result.exam = readExam(plain, until, result.counts);
    } catch (const CodecError &error) {
        const bool json = error.level() == CodecError::Level::Json || error.level() == CodecError::Level::NotObject;
        return failure(json ? "invalidJson" : "parseExamFailed", levelReason(error));
    }
    // The import's own checks of the unique code, with its error codes.
    const QString uniqueCode = ExamCode::normalized(result.exam->UniqueCode.value_or(QString()));
    if (uniqueCode.isEmpty())
        return failure("missingUniqueCode", QStringLiteral("document: \"UniqueCode\" is absent, empty or only white space"));
    if (const QString problem = FileHelper::uniqueCodeProblem(uniqueCode); !problem.isEmpty())
        return failure("prepareDirectoryFailed", QStringLiteral("document: ") + problem);
    return result;
}

} // namespace

AxoFileDecoder::Result AxoFileDecoder::decode(const QString &path, Step until)
{
    QFile file(path);
    // Read in large pieces of our own; Qt's buffer would only copy them once more.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure("readFileFailed", QStringLiteral("file: %1").arg(file.errorString()));
    Result failed;
    std::optional<QByteArray> plain = decrypt(file, failed);
    file.close();
    if (!plain)
        return failed;
    return until == Step::Document ? document(std::move(*plain)) : exam(*plain, until);
}

void AxoFileDecoder::QuestionCounts::add(const Questions &question)
{
    switch (question.QuestionType.value_or(-1)) {
    case Questions::singleChoice:
        ++singleChoice;
        break;
    case Questions::multipleChoice:
        ++multipleChoice;
        break;
    case Questions::dragAndDrop:
        ++dragAndDrop;
        break;
    case Questions::hotArea:
        ++hotArea;
        break;
    default:
        ++textOnly;
    }
}
