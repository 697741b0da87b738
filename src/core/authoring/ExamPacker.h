// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankExamBuilder.h"
#include "core/exam/Exam.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// Making an exam file and laying out its pictures as the image server serves them
// (DIR/UNIQUE_CODE/NAME): what `quizmere-cli pack` and the designer's Pack share.
class ExamPacker
{
public:
    ExamPacker() = delete;

    // The exam encrypted with the exam key setting, or the reason it cannot be. Given the only
    // copy of the exam (moved in), its records are let go as soon as its text is made.
    static std::variant<QString, QByteArray> encrypt(Exam exam);
    // A bank's questions made into an exam and written to device as its exam file (the same
    // bytes as encrypt gives) a question at a time: neither the whole exam nor its whole text is
    // ever held. Returns what BankExamBuilder::build gives, the exam without its questions; or
    // the reason the file cannot be made (the device's, with the file's name, when it fails).
    static std::variant<QString, BankExamBuilder::Packed> encryptBank(const BankQuestionStore &questions,
                                                                      const BankExamBuilder::Fields &fields,
                                                                      const TilePictures *tiles, QIODevice &device);
    // Pictures given as bytes (a bank's). Empty on success, else the reason.
    static QString writePictures(const QString &imagesOut, const QString &uniqueCode,
                                 const QList<BankExamBuilder::Picture> &pictures);
    // The exam's pictures (its "ExamImgs", each as the import names its file) copied from the
    // folder they are kept in. Empty on success, else the reason.
    static QString copyPictures(const QString &from, const QString &imagesOut, const Exam &exam);
    // The folder the pictures of an exam go to below imagesOut.
    static QString pictureFolder(const QString &imagesOut, const QString &uniqueCode);
};
