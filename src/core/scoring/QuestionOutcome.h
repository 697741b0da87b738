// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How scoring judged one question of a run. Text-only questions are not scored and so never
// count against the run.
enum class QuestionOutcome : quint8 {
    correct = 0,
    incorrect = 1,
    notScored = 2,
};
