#pragma once

#include "core/store/ExamDeletionPlan.h"
#include "core/store/ExamDeletionResult.h"
#include "core/store/ExamList.h"

#include <QCoroTask>

// The plan of an exam_list record.
ExamDeletionPlan buildExamDeletionPlan(const ExamList &record);

// Removes an imported exam, each step after the one before:
//   1. its exam_list rows, then all its exam_history rows (when the unique code is not empty);
//   2. the stored copy of its exam file (when recorded);
//   3. its image directory with everything inside (when recorded and present).
// Nothing is caught: an error stops at its step, leaves the later steps undone and reaches the
// caller; earlier steps stay done. A recorded path that does not lie directly inside the exam
// root or the image root is left alone and listed in the result.
QCoro::Task<ExamDeletionResult> deleteExamWithStrategyC(ExamList record);
