// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/ExamPacker.h"

#include "core/app/AppSettings.h"
#include "core/authoring/DesignFile.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/AxoTextStream.h"
#include "core/exam/ExamJsonWriter.h"
#include "core/store/FileHelper.h"

#include <QDir>
#include <QFile>

// The variant's type tells the outcome: a QByteArray is the finished file, a QString the reason
// for failing.
std::variant<QString, QByteArray> ExamPacker::encrypt(Exam exam)
{
    try {
        // The key has to be set before currentCipher is asked for the cipher on the next line.
        EncryptUtils::initAes(AppSettings::current().examKey);
        return AxoHandle::jsonEncodeLatin1(EncryptUtils::currentCipher(), std::move(exam));
    } catch (const CodecError &error) {
        return QString::fromUtf8(error.what());
    }
}

// The builder calls add for each question, add appends its JSON to text, and axo encrypts text to
// the device whenever a piece is full. A failure can leave part of the file on the device;
// discarding it is up to the caller.
std::variant<QString, BankExamBuilder::Packed> ExamPacker::encryptBank(const BankQuestionStore &questions,
                                                                       const BankExamBuilder::Fields &fields,
                                                                       const TilePictures *tiles, QIODevice &device)
{
    // The text is handed on in pieces of about this size.
    constexpr qsizetype pieceBytes = 1024 * 1024;
    try {
        EncryptUtils::initAes(AppSettings::current().examKey);
        const AesEcbCipher cipher = EncryptUtils::currentCipher();
        AxoTextStream axo(cipher, device);
        QByteArray text;
        ExamJsonWriter::Stream json(text);
        bool begun = false;
        bool written = true;
        const auto add = [&](const Exam &exam, const Questions &question) {
            // std::exchange returns the old value, so begin runs for the first question only and
            // ahead of it.
            if (!std::exchange(begun, true))
                json.begin(exam);
            json.question(question);
            // Once a write has failed, written stays false and the device is not tried again.
            if (text.size() >= pieceBytes)
                written = written && axo.write(text);
            // The builder is not told to stop and still goes through the remaining questions;
            // emptying the text keeps it from piling up meanwhile.
            if (!written)
                text.clear();
        };
        BankExamBuilder::Packed packed = BankExamBuilder::build(questions, fields, tiles, add);
        // With no questions add never ran, so the opening part is written here; end needs a begin
        // before it.
        if (!begun)
            json.begin(packed.exam);
        json.end(packed.exam);
        // text still holds what came after the last full piece, and finish writes it. After a
        // failed write finish is not called.
        if (!written || !axo.finish(text)) {
            // Only file devices have a name to put before the reason; for another kind, such as a
            // buffer, the error text stands alone.
            const auto *file = qobject_cast<const QFileDevice *>(&device);
            return file ? QStringLiteral("%1: %2").arg(file->fileName(), device.errorString()) : device.errorString();
        }
        return packed;
    } catch (const CodecError &error) {
        return QString::fromUtf8(error.what());
    }
}

// The code is trimmed here too, so writing and copying arrive at the same folder: "/out" and " X1
// " give "/out/X1".
QString ExamPacker::pictureFolder(const QString &imagesOut, const QString &uniqueCode)
{
    return QDir(imagesOut).filePath(uniqueCode.trimmed());
}

QString ExamPacker::writePictures(const QString &imagesOut, const QString &uniqueCode,
                                  const QList<BankExamBuilder::Picture> &pictures)
{
    const QString directory = pictureFolder(imagesOut, uniqueCode);
    // Without pictures no folder is made, and the call succeeds.
    if (!pictures.isEmpty() && !QDir().mkpath(directory))
        return QStringLiteral("%1: the folder cannot be made").arg(directory);
    for (const BankExamBuilder::Picture &picture : pictures) {
        const QString path = QDir(directory).filePath(picture.name);
        // Each picture replaces an older one of its name as a whole. The first failure ends the
        // loop, and pictures written before it stay.
        const QString problem = DesignFile::writeWhole(path, picture.bytes);
        if (!problem.isEmpty())
            return QStringLiteral("%1: %2").arg(path, problem);
    }
    return QString();
}

QString ExamPacker::copyPictures(const QString &from, const QString &imagesOut, const Exam &exam)
{
    const QString uniqueCode = exam.UniqueCode.value_or(QString()).trimmed();
    // Checked before a folder is made or a picture read, because the code becomes a folder name
    // below imagesOut.
    if (!FileHelper::isSafeUniqueCode(uniqueCode))
        return QStringLiteral("the unique code \"%1\" cannot name a picture folder").arg(uniqueCode);
    const QString directory = pictureFolder(imagesOut, uniqueCode);
    if (!exam.ExamImgs.isEmpty() && !QDir().mkpath(directory))
        return QStringLiteral("%1: the folder cannot be made").arg(directory);
    for (const QString &entry : exam.ExamImgs) {
        // The same function names the file on both sides, so a copy keeps the name its source was
        // found under. An entry refused on either side ends the copying; earlier copies stay.
        const std::optional<QString> source = FileHelper::imageFilePath(from, entry);
        const std::optional<QString> target = FileHelper::imageFilePath(directory, entry);
        if (!source || !target)
            return QStringLiteral("\"%1\" is not a picture name the import takes").arg(entry);
        QFile file(*source);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(*source, file.errorString());
        const QString problem = DesignFile::writeWhole(*target, file.readAll());
        if (!problem.isEmpty())
            return QStringLiteral("%1: %2").arg(*target, problem);
    }
    return QString();
}
