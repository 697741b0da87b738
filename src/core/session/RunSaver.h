// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/scoring/ExamScoringResult.h"
#include "core/store/ExamHistory.h"

#include <QCoroTask>
#include <QtGlobal>

// Saves the current run (ExamSessionService) into its history record and the database: stamps
// and scores it, marks it finished or paused, stores an encrypted copy of the run exam with
// every answer, and adds the seconds of the visit that ends.
class RunSaver
{
public:
    RunSaver() = delete;

    // Gives true once the row has been written. Encoding and database errors (CodecError,
    // StoreError) reach the caller; the run's record is then as it was before the call. A run
    // that is reset while its copy is being encoded, or saved again meanwhile, is left to its
    // newer owner: this save then writes nothing and gives false.
    static QCoro::Task<bool> saveExamHistory(bool finished, qint64 elapsedSeconds);

private:
    static QCoro::Task<bool> writeRecord(bool finished, qint64 elapsedSeconds);
    static void keepOutcomes(qint64 id, ExamHistory record, const Exam &exam, const ExamScoringResult &result);
};
