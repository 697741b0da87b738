// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankExamBuilder.h"
#include "core/exam/Exam.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TilePictures;

// Reading and writing what the designer opens and saves. An author's document is the exam's
// JSON, indented, in the exam format's key order; an exam file is decrypted with the exam key
// setting; a question bank goes through the bank readers and becomes a new, unsaved document.
class DesignFile
{
public:
    DesignFile() = delete;

    enum class Kind { Document, ExamFile, MoodleXml, Gift };

    struct Opened
    {
        Kind kind = Kind::Document;
        Exam exam;
        // A bank's pictures, to be written into the picture folder; the readers' notes.
        QList<BankExamBuilder::Picture> pictures;
        QStringList notes;
    };

    // By the file's ending: .axo, .xml, .gift or .txt; anything else is a document.
    static Kind kindOf(const QString &path);
    // Throws DesignFileError with a reason a person can act on. A bank's matching questions
    // become drag-and-drop questions only when `tiles` can draw their pictures.
    static Opened open(const QString &path, const TilePictures *tiles = nullptr);

    // The bytes a document is saved as; the same exam always gives the same bytes.
    static QByteArray documentBytes(const Exam &exam);
    // Writes the document whole or not at all. Empty on success, else the reason.
    static QString save(const QString &path, const Exam &exam);
    static QString writeWhole(const QString &path, const QByteArray &bytes);

    // Where a document's pictures are looked for when nothing else says: the folder
    // images/UNIQUE_CODE beside it (as the example exam keeps them), else images/.
    static QString defaultPictureFolder(const QString &documentPath, const Exam &exam);
};

class DesignFileError : public std::runtime_error
{
public:
    explicit DesignFileError(const QString &reason);
    QString reason() const;
};
