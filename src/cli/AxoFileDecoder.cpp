#include "AxoFileDecoder.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"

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

} // namespace

AxoFileDecoder::Result AxoFileDecoder::decode(const QString &path, Step until)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure("readFileFailed", QStringLiteral("file: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure("readFileFailed", QStringLiteral("file: %1").arg(file.errorString()));
    // A byte-order mark is kept as a character, which the Base64 level then refuses.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString fileText = utf8.decode(bytes);
    if (utf8.hasError())
        return failure("readFileFailed", QStringLiteral("file: the file is not valid UTF-8 text"));

    QByteArray plain;
    try {
        EncryptUtils::initAes(AppSettings::current().examKey);
        plain = EncryptUtils::currentCipher().decryptToBytes(fileText);
    } catch (const CodecError &error) {
        return failure("decryptFailed", levelReason(error));
    }

    Result result;
    result.jsonText = QString::fromUtf8(plain);
    try {
        result.document = ExamJsonText::parse(plain);
    } catch (const CodecError &error) {
        Result failed = failure("invalidJson", levelReason(error));
        failed.jsonText = result.jsonText;
        return failed;
    }
    if (until == Step::Document)
        return result;

    try {
        result.exam = AxoHandle::examFromDocument(result.document);
    } catch (const CodecError &error) {
        return failure("parseExamFailed", levelReason(error));
    }
    if (result.exam->UniqueCode.value_or(QString()).trimmed().isEmpty())
        return failure("missingUniqueCode", QStringLiteral("document: \"UniqueCode\" is absent, empty or only white space"));
    return result;
}
