// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamDeletionPlan.h"
#include "core/store/ExamDeletionResult.h"
#include "core/store/ExamList.h"

#include <QCoroTask>

// The plan of an exam_list record.
ExamDeletionPlan buildExamDeletionPlan(const ExamList &record);

// Removes an imported exam so that it is listed with all its files or gone with all of them,
// also when the process is killed at any moment:
//   1. when the unique code is not empty: waits for the exam's lock (an import of the same exam
//      finishes first); a read-only library fails here, before anything is touched;
//   2. journals its stored copy and image directory (when recorded and present) in
//      PendingRemovals and renames them to hidden names beside them;
//   3. removes its exam_list rows and all its exam_history rows, in one transaction;
//   4. removes the hidden entries and their journal rows.
// A failure in 2 or 3 puts the files back: the exam stays listed and the error reaches the
// caller with the system's reason and the path. What 4 cannot remove is named in the result's
// leftBehind and removed when the library is opened next. The paths of the exam's current row
// count as well as those of the record (an import may have replaced the exam since the record
// was read). A recorded path that does not lie directly inside the exam root or the image root
// is left alone and listed in the result. Without a unique code there are no rows: the files
// are removed directly.
QCoro::Task<ExamDeletionResult> deleteExamWithStrategyC(ExamList record);
