// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/store/ExamList.h"

#include <QString>

#include <optional>

// The imported exams as the commands name them: by unique code, else by exam code (compared
// as ExamCode compares them).
class LibraryExams
{
public:
    LibraryExams() = delete;

    // The exam whose unique code is `code`, else the first whose exam code is; none when no
    // imported exam has it. Store failures throw.
    static std::optional<ExamList> find(const QString &code);
    // A stored copy (full_exam) decoded with the exam key; codec failures throw.
    static Exam decode(const std::optional<QString> &stored);
};
