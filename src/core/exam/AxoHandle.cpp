// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/AxoHandle.h"

#include "core/common/JsonReadError.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonReader.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/ExamJsonWriter.h"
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

// Starts work on the thread pool. A plain function, so no lambda lives in a coroutine frame.
template<typename T, typename Work>
QFuture<Outcome<T>> startOnWorker(Work work)
{
    return QtConcurrent::run([work = std::move(work)]() -> Outcome<T> {
        try {
            return work();
        } catch (...) {
            return std::current_exception();
        }
    });
}

template<typename T>
T unwrap(Outcome<T> outcome)
{
    if (auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    return std::get<T>(std::move(outcome));
}

// The worker's result moved out of the future once it is ready. Awaiting the future itself
// would copy it and leave the original in the future's store until its watcher is deleted
// later, so a large exam would be freed in some later turn of the event loop instead of by
// its last user.
template<typename T>
QCoro::Task<T> taken(QFuture<Outcome<T>> future)
{
    co_await QFuture<void>(future);
    co_return unwrap(future.takeResult());
}

QFuture<Outcome<QString>> startDecode(const AesEcbCipher &cipher, const QString &axoText)
{
    return startOnWorker<QString>([cipher, axoText] { return AxoHandle::decode(cipher, axoText); });
}

QFuture<Outcome<Exam>> startJsonDecode(const AesEcbCipher &cipher, const QString &axoText)
{
    return startOnWorker<Exam>([cipher, axoText] { return AxoHandle::jsonDecode(cipher, axoText); });
}

QFuture<Outcome<QString>> startEncode(const AesEcbCipher &cipher, const QString &text)
{
    return startOnWorker<QString>([cipher, text] { return AxoHandle::encode(cipher, text); });
}

QFuture<Outcome<QString>> startJsonEncode(const AesEcbCipher &cipher, const Exam &exam)
{
    // The text is taken here, on the calling thread: the questions may change meanwhile.
    const QByteArray text = AxoHandle::examJsonText(exam);
    return startOnWorker<QString>([cipher, text] { return StrictBase64::encode(cipher.encryptBytes(text)); });
}

} // namespace

QString AxoHandle::decode(const AesEcbCipher &cipher, const QString &axoText)
{
    return cipher.decrypt(axoText);
}

Exam AxoHandle::jsonDecode(const AesEcbCipher &cipher, const QString &axoText)
{
    return examFromJsonText(cipher.decryptToBytes(axoText));
}

Exam AxoHandle::examFromJsonText(const QByteArray &plain)
{
    if (std::optional<Exam> exam = ExamJsonReader::tryRead(plain))
        return std::move(*exam);
    // Not a document the direct reader takes: the full parse gives the result or the exact error.
    return examFromDocument(ExamJsonText::parse(plain));
}

QString AxoHandle::encode(const AesEcbCipher &cipher, const QString &text)
{
    return cipher.encrypt(text);
}

QString AxoHandle::jsonEncode(const AesEcbCipher &cipher, const Exam &exam)
{
    return QString::fromLatin1(jsonEncodeLatin1(cipher, exam));
}

QByteArray AxoHandle::jsonEncodeLatin1(const AesEcbCipher &cipher, Exam exam)
{
    QByteArray text = examJsonText(exam);
    exam = Exam();
    return StrictBase64::encodeLatin1(cipher.encryptBytes(std::move(text)));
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
    return ExamJsonWriter::compact(exam);
}

QCoro::Task<QString> AxoHandle::decodeAXO(QString axoText)
{
    QFuture<Outcome<QString>> future = startDecode(EncryptUtils::currentCipher(), axoText);
    co_return co_await taken(std::move(future));
}

QCoro::Task<Exam> AxoHandle::jsonDecodeAXO(QString axoText)
{
    QFuture<Outcome<Exam>> future = startJsonDecode(EncryptUtils::currentCipher(), axoText);
    co_return co_await taken(std::move(future));
}

QCoro::Task<QString> AxoHandle::encodeAXO(QString text)
{
    QFuture<Outcome<QString>> future = startEncode(EncryptUtils::currentCipher(), text);
    co_return co_await taken(std::move(future));
}

QCoro::Task<QString> AxoHandle::jsonEncodeAXO(Exam exam)
{
    QFuture<Outcome<QString>> future = startJsonEncode(EncryptUtils::currentCipher(), exam);
    co_return co_await taken(std::move(future));
}
