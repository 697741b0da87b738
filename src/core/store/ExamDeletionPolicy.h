// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamDeletionPlan.h"
#include "core/store/ExamDeletionResult.h"
#include "core/store/ExamList.h"

#include <QCoroTask>

// The plan of an exam_list record.
ExamDeletionPlan buildExamDeletionPlan(const ExamList &record);

// Removes an imported exam so that whatever a failure leaves can still be reached and deleted:
//   1. when the unique code is not empty: waits for the exam's lock (an import of the same exam
//      finishes first); a read-only library fails here, before anything is touched;
//   2. the stored copy of its exam file (when recorded and a file);
//   3. its image directory with everything inside (when recorded and present);
//   4. its exam_list rows and all its exam_history rows, in one transaction.
// A failure in 2 or 3 leaves the rows: the exam stays listed, and deleting it again removes the
// rest (a file already gone is no error). The error reaches the caller with the system's reason and the path. The paths of
// the exam's current row count as well as those of the record (an import may have replaced the
// exam since the record was read). A recorded path that does not lie directly inside the exam
// root or the image root is left alone and listed in the result.
QCoro::Task<ExamDeletionResult> deleteExamWithStrategyC(ExamList record);
