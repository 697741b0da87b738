// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignFile.h"

#include "core/app/AppSettings.h"
#include "core/banks/BankReader.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"
#include "core/store/FileHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A failed open is thrown as a DesignFileError with the path and the system's reason, so the
// callers below need no check of their own.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DesignFileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Only the last suffix is dropped: "algebra.v2.gift" gives "algebra.v2".
QString baseName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

// Parses the bank with BankReader, hands its questions to BankExamBuilder and gathers both results
// into one Opened.
DesignFile::Opened openBank(const QString &path, BankReader::Format format, const TilePictures *tiles)
{
    const BankReadResult read = BankReader::read(format, readAll(path));
    // A line number above 0 goes into the message, as in "algebra.gift:12: reason"; otherwise the
    // path alone stands before the reason.
    if (!read.ok())
        throw DesignFileError(read.errorLine > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(read.errorLine).arg(read.error)
                                                 : QStringLiteral("%1: %2").arg(path, read.error));
    BankExamBuilder::Fields fields;
    // A bank is given no code or title of its own here, so the file's name serves as both.
    fields.uniqueCode = baseName(path);
    fields.title = baseName(path);
    BankExamBuilder::Packed packed = BankExamBuilder::build(read.questions, fields, tiles);
    DesignFile::Opened opened;
    opened.kind = format == BankReader::Format::Gift ? DesignFile::Kind::Gift : DesignFile::Kind::MoodleXml;
    // Only the exam and the pictures are moved out of packed; its notes are still read below.
    opened.exam = std::move(packed.exam);
    opened.pictures = std::move(packed.pictures);
    // The reader's notes come before the builder's, and callers see them in that order.
    for (const BankNote &note : read.notes)
        opened.notes.append(note.toString());
    for (const BankNote &note : packed.notes)
        opened.notes.append(note.toString());
    return opened;
}

} // namespace

DesignFileError::DesignFileError(const QString &reason)
    : std::runtime_error(reason.toStdString())
{
}

// The constructor stores the reason as UTF-8 and fromStdString decodes UTF-8, so letters outside
// ASCII come back unchanged.
QString DesignFileError::reason() const
{
    return QString::fromStdString(what());
}

// Judges by the name alone, and the file need not exist. Only the text after the last dot counts,
// in either case: "Exam.AXO" is an exam file, "algebra.gift.json" a document.
DesignFile::Kind DesignFile::kindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("axo"))
        return Kind::ExamFile;
    if (suffix == QLatin1String("xml"))
        return Kind::MoodleXml;
    if (suffix == QLatin1String("gift") || suffix == QLatin1String("txt"))
        return Kind::Gift;
    return Kind::Document;
}

DesignFile::Opened DesignFile::open(const QString &path, const TilePictures *tiles)
{
    const Kind kind = kindOf(path);
    // Banks leave here because openBank reads the file itself; the two JSON kinds share the
    // reading and the error handling below.
    if (kind == Kind::MoodleXml)
        return openBank(path, BankReader::Format::MoodleXml, tiles);
    if (kind == Kind::Gift)
        return openBank(path, BankReader::Format::Gift, tiles);
    Opened opened;
    opened.kind = kind;
    // Outside the try block, since readAll already throws a DesignFileError with the path in it.
    const QByteArray bytes = readAll(path);
    try {
        if (kind == Kind::ExamFile) {
            // initAes must come before currentCipher, which supplies the cipher for the decoding.
            // The key is taken from the settings at each open.
            EncryptUtils::initAes(AppSettings::current().examKey);
            opened.exam = AxoHandle::jsonDecode(EncryptUtils::currentCipher(), QString::fromUtf8(bytes));
        } else {
            opened.exam = AxoHandle::examFromDocument(ExamJsonText::parse(bytes, true));
        }
    } catch (const CodecError &error) {
        // A CodecError names no file, so the path is put in front and callers get the same error
        // type as for a failed read.
        throw DesignFileError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
    }
    return opened;
}

QByteArray DesignFile::documentBytes(const Exam &exam)
{
    QByteArray bytes = QByteArray::fromStdString(ExamJsonText::pretty(exam.toJson()));
    // The closing newline is part of the saved form: a comparison with a saved file has to use
    // these bytes, not the bare JSON text.
    bytes.append('\n');
    return bytes;
}

QString DesignFile::writeWhole(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so until
    // then an existing file at the path keeps its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // The reason is fetched before cancelWriting, so that it is the write's own error that is
        // reported.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString DesignFile::save(const QString &path, const Exam &exam)
{
    return writeWhole(path, documentBytes(exam));
}

QString DesignFile::defaultPictureFolder(const QString &documentPath, const Exam &exam)
{
    // The path is made absolute first, so the folder returned does not depend on a later change of
    // the working directory.
    const QDir beside = QFileInfo(documentPath).absoluteDir();
    const QString code = exam.UniqueCode.value_or(QString()).trimmed();
    // The code becomes part of a path, so it is used only when isSafeUniqueCode accepts it; a
    // missing code is tested as an empty one. With code "X1" accepted, "/exams/a.json" gives
    // "/exams/images/X1". The folder is neither created nor looked for.
    if (FileHelper::isSafeUniqueCode(code))
        return beside.filePath(QStringLiteral("images/") + code);
    return beside.filePath(QStringLiteral("images"));
}
