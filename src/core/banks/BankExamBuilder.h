// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestionStore.h"
#include "core/exam/Exam.h"
#include "core/pictures/TilePictures.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The questions of a bank as an exam: choices labelled A, B, ..., the question text as the
// exam's lines ("<br/>" between lines, pictures as "[HTTPPATH]" image lines), the bank's
// category and name in "Memo", every embedded picture named in "ExamImgs". A matching question
// becomes a drag-and-drop question: a board with a box per subquestion, its text beside the box,
// and a tile per answer (extra answers too), in the order of their texts, drawn by tiles.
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
        qsizetype dragAndDrop = 0;

        qsizetype questions() const { return singleChoice + multipleChoice + trueFalse + dragAndDrop; }
    };

    // Takes each question of the exam as it is made, in place of the exam: exam holds the exam's
    // fields so far (not its pictures, known once every question is made).
    using QuestionSink = std::function<void(const Exam &exam, const Questions &question)>;

    // tiles may be null for questions without matching ones; a matching question is then skipped.
    // With a sink, the questions go to it and the exam is left without them.
    static Packed build(const BankQuestionStore &questions, const Fields &fields, const TilePictures *tiles = nullptr,
                        const QuestionSink &sink = {});

    // A picture file name for the exam: letters, digits, '.', '-' and '_' kept, others '_'.
    static QString safePictureName(const QString &reference);
};
