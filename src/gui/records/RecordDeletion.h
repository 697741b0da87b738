// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamList.h"

#include <QCoroTask>

// The deletions the lists make once the user confirmed: an exam with everything that belongs to
// it (deleteExamWithStrategyC), or one run by id. A failure is written to the debug log and
// gives false; the caller then keeps its rows and tells the user.
class RecordDeletion
{
public:
    RecordDeletion() = delete;

    static QCoro::Task<bool> deleteExam(ExamList row);
    static QCoro::Task<bool> deleteRun(qint64 id);
};
