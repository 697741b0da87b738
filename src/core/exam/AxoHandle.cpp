#include "core/exam/AxoHandle.h"

#include "core/common/JsonReadError.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictBase64.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <exception>
#include <variant>

using Json = nlohmann::ordered_json;

namespace {

// A worker's result or its exception, carried back to the awaiting thread.
template<typename T>
using Outcome = std::variant<T, std::exception_ptr>;

template<typename T, typename Work>
QCoro::Task<T> onWorker(Work work)
{
    Outcome<T> outcome = co_await QtConcurrent::run([work = std::move(work)]() -> Outcome<T> {
        try {
            return work();
        } catch (...) {
            return std::current_exception();
        }
    });
    if (auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::get<T>(std::move(outcome));
}

} // namespace

QString AxoHandle::decode(const AesEcbCipher &cipher, const QString &axoText)
{
    return cipher.decrypt(axoText);
}

Exam AxoHandle::jsonDecode(const AesEcbCipher &cipher, const QString &axoText)
{
    const QByteArray plain = cipher.decryptToBytes(axoText);
    return examFromDocument(ExamJsonText::parse(plain));
}

QString AxoHandle::encode(const AesEcbCipher &cipher, const QString &text)
{
    return cipher.encrypt(text);
}

QString AxoHandle::jsonEncode(const AesEcbCipher &cipher, const Exam &exam)
{
    return StrictBase64::encode(cipher.encryptBytes(examJsonText(exam)));
}

Exam AxoHandle::examFromDocument(const Json &document)
{
    if (!document.is_object())
        throw CodecError(CodecError::Level::NotObject,
                         QStringLiteral("the document is a JSON %1, not an object").arg(QString::fromLatin1(document.type_name())));
    try {
        return Exam::fromJson(document);
    } catch (const JsonReadError &error) {
        throw CodecError(CodecError::Level::Document, QString::fromUtf8(error.what()));
    }
}

QByteArray AxoHandle::examJsonText(const Exam &exam)
{
    return QByteArray::fromStdString(ExamJsonText::compact(exam.toJson()));
}

QCoro::Task<QString> AxoHandle::decodeAXO(QString axoText)
{
    const AesEcbCipher cipher = EncryptUtils::currentCipher();
    co_return co_await onWorker<QString>([cipher, axoText] { return decode(cipher, axoText); });
}

QCoro::Task<Exam> AxoHandle::jsonDecodeAXO(QString axoText)
{
    const AesEcbCipher cipher = EncryptUtils::currentCipher();
    co_return co_await onWorker<Exam>([cipher, axoText] { return jsonDecode(cipher, axoText); });
}

QCoro::Task<QString> AxoHandle::encodeAXO(QString text)
{
    const AesEcbCipher cipher = EncryptUtils::currentCipher();
    co_return co_await onWorker<QString>([cipher, text] { return encode(cipher, text); });
}

QCoro::Task<QString> AxoHandle::jsonEncodeAXO(Exam exam)
{
    const AesEcbCipher cipher = EncryptUtils::currentCipher();
    // The document is taken here: the questions may change while the worker runs.
    Json document = exam.toJson();
    co_return co_await onWorker<QString>([cipher, document = std::move(document)] {
        return StrictBase64::encode(cipher.encryptBytes(QByteArray::fromStdString(ExamJsonText::compact(document))));
    });
}
