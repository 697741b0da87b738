// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/AesEcbCipher.h"
#include "core/exam/Exam.h"

#include <QString>
#include <QCoroTask>

// Joins the AXO text with the exam document. Every operation throws CodecError; the level tells
// which step failed (a wrong field type in the document is level Document).
//
// The asynchronous forms take the current key of EncryptUtils at the call, on the calling
// thread; the caller sets it with initAes just before. The work itself runs on a worker thread.
// They are static, so no AxoHandle needs to outlive a co_await.
class AxoHandle
{
public:
    // The decrypted JSON text.
    static QCoro::Task<QString> decodeAXO(QString axoText);
    // Decrypted, parsed (must be an object) and read as an Exam.
    static QCoro::Task<Exam> jsonDecodeAXO(QString axoText);
    static QCoro::Task<QString> encodeAXO(QString text);
    // The exam's JSON is taken at the call, so later changes to its questions are not included.
    static QCoro::Task<QString> jsonEncodeAXO(Exam exam);

    // The same, at once, with the given cipher; safe on any thread.
    static QString decode(const AesEcbCipher &cipher, const QString &axoText);
    static Exam jsonDecode(const AesEcbCipher &cipher, const QString &axoText);
    static QString encode(const AesEcbCipher &cipher, const QString &text);
    static QString jsonEncode(const AesEcbCipher &cipher, const Exam &exam);
    // jsonEncode as Latin-1 bytes, as an exam file holds it. The exam's records are let go once
    // its JSON text is made: given the only copy of a large exam, it is not held beside the text.
    static QByteArray jsonEncodeLatin1(const AesEcbCipher &cipher, Exam exam);

    // The decrypted bytes to Exam (levels Json, NotObject, Document); invalid UTF-8 counts as U+FFFD.
    static Exam examFromJsonText(const QByteArray &plain);
    // The later levels alone: parsed JSON object (Json, NotObject) to Exam (Document).
    static Exam examFromDocument(const nlohmann::ordered_json &document);
    // The compact JSON text of exam.toJson(), as written inside an AXO text.
    static QByteArray examJsonText(const Exam &exam);
};
