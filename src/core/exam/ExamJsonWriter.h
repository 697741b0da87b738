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
};
