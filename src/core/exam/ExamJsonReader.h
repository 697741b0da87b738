// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QByteArray>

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

    // utf8: the decrypted bytes; invalid UTF-8 sequences count as U+FFFD.
    static std::optional<Exam> tryRead(const QByteArray &utf8);
};
