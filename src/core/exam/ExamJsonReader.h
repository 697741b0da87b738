// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QByteArray>

#include <functional>
#include <optional>

// Reads the JSON text of an exam straight into the records, in one pass and without building a
// JSON tree of the whole document. It takes only documents it reads exactly as
// ExamJsonText::parse followed by Exam::fromJson would; for anything else (malformed JSON, a
// value of the wrong type, a number out of range, very deep nesting) it returns nothing and the
// caller takes that longer road, which also gives the precise error.
class ExamJsonReader
{
public:
    ExamJsonReader() = delete;

    // Given each question as it is read; the exam keeps the question only when it answers true.
    using QuestionSink = std::function<bool(const QuestionPtr &)>;
    // Whether the questions given to a sink carry their texts, or only their numbers and flags
    // (each text present but empty; checked as before, so the same documents are taken).
    enum class QuestionTexts { Read, Skipped };

    // utf8: the decrypted bytes; invalid UTF-8 sequences count as U+FFFD. With a sink, the
    // questions pass through it one at a time, so a reader that only looks at them need not
    // hold them all; a document that lists its questions twice is then left to the longer road.
    static std::optional<Exam> tryRead(const QByteArray &utf8, const QuestionSink &sink = {},
                                       QuestionTexts texts = QuestionTexts::Read);
};
