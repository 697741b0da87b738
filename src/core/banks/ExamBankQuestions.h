// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestion.h"
#include "core/exam/Exam.h"

#include <QList>

// The choice questions of an exam as bank questions, for writing a bank: single and multiple
// choice (a single choice of exactly True and False as true/false); picture lines name the
// exam's image files. Drag-and-drop, hot-area and text-only questions, and choice questions
// without a right choice, are listed in the notes as not exportable.
class ExamBankQuestions
{
public:
    ExamBankQuestions() = delete;

    struct Result
    {
        QList<BankQuestion> questions;
        QList<BankNote> notes;
    };

    static Result collect(const Exam &exam);
};
