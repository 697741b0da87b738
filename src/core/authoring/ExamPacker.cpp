// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/ExamPacker.h"

#include "core/app/AppSettings.h"
#include "core/authoring/DesignFile.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/FileHelper.h"

#include <QDir>
#include <QFile>

std::variant<QString, QByteArray> ExamPacker::encrypt(Exam exam)
{
    try {
        EncryptUtils::initAes(AppSettings::current().examKey);
        return AxoHandle::jsonEncodeLatin1(EncryptUtils::currentCipher(), std::move(exam));
    } catch (const CodecError &error) {
        return QString::fromUtf8(error.what());
    }
}

QString ExamPacker::pictureFolder(const QString &imagesOut, const QString &uniqueCode)
{
    return QDir(imagesOut).filePath(uniqueCode.trimmed());
}

QString ExamPacker::writePictures(const QString &imagesOut, const QString &uniqueCode,
                                  const QList<BankExamBuilder::Picture> &pictures)
{
    const QString directory = pictureFolder(imagesOut, uniqueCode);
    if (!pictures.isEmpty() && !QDir().mkpath(directory))
        return QStringLiteral("%1: the folder cannot be made").arg(directory);
    for (const BankExamBuilder::Picture &picture : pictures) {
        const QString path = QDir(directory).filePath(picture.name);
        const QString problem = DesignFile::writeWhole(path, picture.bytes);
        if (!problem.isEmpty())
            return QStringLiteral("%1: %2").arg(path, problem);
    }
    return QString();
}

QString ExamPacker::copyPictures(const QString &from, const QString &imagesOut, const Exam &exam)
{
    const QString uniqueCode = exam.UniqueCode.value_or(QString()).trimmed();
    if (!FileHelper::isSafeUniqueCode(uniqueCode))
        return QStringLiteral("the unique code \"%1\" cannot name a picture folder").arg(uniqueCode);
    const QString directory = pictureFolder(imagesOut, uniqueCode);
    if (!exam.ExamImgs.isEmpty() && !QDir().mkpath(directory))
        return QStringLiteral("%1: the folder cannot be made").arg(directory);
    for (const QString &entry : exam.ExamImgs) {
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
