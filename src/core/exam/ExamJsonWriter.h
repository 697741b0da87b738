// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QByteArray>

// Writes the compact JSON text of an exam straight from the records, byte for byte what
// ExamJsonText::compact(exam.toJson()) gives, without building the JSON tree first.
class ExamJsonWriter
{
public:
    ExamJsonWriter() = delete;

    static QByteArray compact(const Exam &exam);

    // The same text written a question at a time, for an exam never held whole: begin with the
    // exam's fields (its questions are not read), each question, end with the exam's fields (its
    // pictures). The caller may take the text written so far out of the array at any time.
    class Stream
    {
    public:
        explicit Stream(QByteArray &out) : m_out(out) {}
        void begin(const Exam &exam);
        void question(const Questions &question);
        void end(const Exam &exam);

    private:
        QByteArray &m_out;
        qsizetype m_questions = 0;
    };
};
