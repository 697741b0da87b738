// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The front of the database for screens and services: runs DbHelper's statements, which read
// the rows straight into records with the checks of fromMap. A row with a value of the wrong
// type is left out of a list and named in DbHelper::lastUnreadableRows(); the lookup of that
// exam throws StoreError naming its id and unique code.
// Each task completes when its statement has finished (callers without an event loop use
// SyncWait).
class ExamRepository
{
public:
    static ExamRepository &instance();

    QCoro::Task<QList<ExamList>> queryAllExams();
    QCoro::Task<std::optional<ExamList>> queryExamByUniqueCode(QString code);
    QCoro::Task<qint64> insertExam(ExamList record);
    QCoro::Task<qint64> deleteExam(QString code);

    // The columns the lists read, without the stored copies (see DbHelper).
    QCoro::Task<QList<ExamHistory>> queryAllExamsHistory();
    QCoro::Task<QList<ExamHistory>> queryAllExamsHistoryWithCopies();
    QCoro::Task<QList<ExamHistory>> queryPausedExamsHistory(std::optional<QString> code = std::nullopt);
    QCoro::Task<QList<ExamHistory>> queryDoneExamsHistory(std::optional<QString> code = std::nullopt);
    QCoro::Task<qint64> insertExamHistory(ExamHistory record);
    QCoro::Task<qint64> deleteExamHistory(QString code);
    QCoro::Task<qint64> deleteExamHistoryById(qint64 id);

private:
    explicit ExamRepository(DbHelper &db);

    DbHelper &dbHelper;
};
