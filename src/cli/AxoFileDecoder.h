// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads an .axo file the way the import does, stopping at the first failed step and naming it
// with the import's error code (readFileFailed, decryptFailed, invalidJson, parseExamFailed,
// missingUniqueCode). Uses the exam key setting. The exam is read with the import's direct
// reader; no JSON tree of the whole document is built unless the text needs the full parser.
class AxoFileDecoder
{
public:
    enum class Step { Document, Exam, Summary };

    // The questions of an exam by kind.
    struct QuestionCounts
    {
        qsizetype singleChoice = 0;
        qsizetype multipleChoice = 0;
        qsizetype dragAndDrop = 0;
        qsizetype hotArea = 0;
        qsizetype textOnly = 0;

        void add(const Questions &question);
        qsizetype total() const { return singleChoice + multipleChoice + dragAndDrop + hotArea + textOnly; }
    };

    struct Result
    {
        QString errorCode; // empty on success
        QString reason;    // one line
        QByteArray json;   // Step Document: the decrypted text as UTF-8 (invalid sequences as U+FFFD)
        std::optional<::Exam> exam; // Step Exam; Step Summary: without its questions
        QuestionCounts counts;      // Step Summary

        bool ok() const { return errorCode.isEmpty(); }
    };

    // Step Document stops once the text is known to be a JSON object; Step Exam builds the exam
    // and requires a unique code. Step Summary checks as Step Exam does but only counts the
    // questions, one at a time, instead of keeping them.
    static Result decode(const QString &path, Step until);
};
