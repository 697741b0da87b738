// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"

#include "core/app/AppSettings.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/StrictBase64.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

QByteArray AxoTestFiles::axoText(const QByteArray &plain, const QByteArray &key)
{
    // An empty key selects the default exam key, so an empty key itself cannot be tried through
    // this method.
    const QByteArray keyBytes = key.isEmpty() ? QByteArray(AppSettings::defaultExamKey) : key;
    return StrictBase64::encode(AesEcbCipher(keyBytes).encryptBytes(plain)).toUtf8();
}

QByteArray AxoTestFiles::examJson(const QString &uniqueCode, const QStringList &images, const QString &title)
{
    nlohmann::ordered_json exam;
    exam["ExamTitle"] = title.toStdString();
    exam["ExamCode"] = "PX-100";
    exam["ExamVersion"] = "1.0";
    exam["UniqueCode"] = uniqueCode.toStdString();
    exam["Questions"] = nlohmann::ordered_json::array({
        {{"ID", 1}, {"QuestionType", 0}, {"Ask", "First?"}},
        {{"ID", 2}, {"QuestionType", 1}, {"Ask", "Second?"}},
    });
    // Set before the loop, so that an exam without images has an empty list and not a document
    // without the field.
    exam["ExamImgs"] = nlohmann::ordered_json::array();
    for (const QString &image : images)
        exam["ExamImgs"].push_back(image.toStdString());
    return QByteArray::fromStdString(exam.dump());
}

QString AxoTestFiles::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the test program, since later checks on
    // the file would mean nothing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray AxoTestFiles::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads like an empty one, so a comparison with empty bytes does
    // not tell the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The same seed and size give the same bytes, so a test can call this again for the expected
// content. The four leading bytes are put in first, so a size below 4 still gives 4 bytes.
QByteArray AxoTestFiles::picture(int seed, int size)
{
    QByteArray bytes("\xff\xd8\xff\xe0", 4);
    bytes.reserve(size);
    // The multiplier is odd, so different seeds start from different states.
    quint32 state = quint32(seed) * 2654435761u + 1;
    while (bytes.size() < size) {
        state = state * 1664525u + 1013904223u;
        bytes.append(char(state >> 24));
    }
    return bytes;
}
