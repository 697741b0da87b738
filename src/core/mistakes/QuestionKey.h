// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QString>

// How a question is recognised across the runs of an exam: by its ID when the exam's IDs are
// all present and unique, else by its text. Runs keep both, so the current exam decides.
class QuestionKey
{
public:
    QuestionKey() = delete;

    // True when every question of the exam has an ID and no two share one.
    static bool idsUsable(const Exam &exam);
    // A short fixed-length digest of the question's text (Ask, else AskHtml), blanks at the
    // ends ignored.
    static QString textKey(const Questions &question);
};
