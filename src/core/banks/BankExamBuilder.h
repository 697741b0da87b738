// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestion.h"
#include "core/exam/Exam.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The questions of a bank as an exam: choices labelled A, B, ..., the question text as the
// exam's lines ("<br/>" between lines, pictures as "[HTTPPATH]" image lines), the bank's
// category and name in "Memo", every embedded picture named in "ExamImgs".
class BankExamBuilder
{
public:
    BankExamBuilder() = delete;

    struct Fields
    {
        QString uniqueCode;
        std::optional<QString> title;
        std::optional<QString> code;
        std::optional<QString> version;
    };

    struct Picture
    {
        QString name; // as in ExamImgs; ends in ".jpg", as the import fetches it
        QByteArray bytes;
    };

    struct Packed
    {
        Exam exam;
        QList<Picture> pictures;
        QList<BankNote> notes; // pictures the bank refers to but does not hold
        qsizetype singleChoice = 0;
        qsizetype multipleChoice = 0;
        qsizetype trueFalse = 0;
    };

    static Packed build(const QList<BankQuestion> &questions, const Fields &fields);

    // A picture file name for the exam: letters, digits, '.', '-' and '_' kept, others '_'.
    static QString safePictureName(const QString &reference);
};
