// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QCoroTask>

// The stored exam copy of the current run's record (ExamSessionService::run().examHistory.full_exam),
// decoded with the exam key; an empty exam when the column is absent or empty. Decoding errors
// (CodecError, JsonReadError) reach the caller.
QCoro::Task<Exam> DecodeAXO();
