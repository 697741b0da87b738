// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <optional>

// A finished run as its score report keeps it: the record as stored, an own copy of the run
// exam with its answers, its settings, and the imported exam's row it was prepared from. The
// report builds every action (review, retry, retake) from this copy, so that whatever the
// session runs meanwhile, the report still holds its run.
struct FinishedRun
{
    ExamHistory record;
    Exam exam;
    ExamSetting setting;
    std::optional<ExamList> examList;
};
