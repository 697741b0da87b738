// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Exam codes and unique codes as runs, outcomes and exams are matched by them: without the
// blanks (space, tab, line breaks) around them. The exam list stores a unique code so, the runs
// keep the exam file's as it was written, and a user types what a list shows.
class ExamCode
{
public:
    ExamCode() = delete;

    static QString normalized(const QString &code);
    static bool same(const std::optional<QString> &stored, const QString &wanted);
    // An SQL condition true where `column` holds `wanted` (bind normalized(wanted) to its "?").
    static QString sqlMatches(const QString &column);
};
