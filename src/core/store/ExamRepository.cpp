// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamRepository.h"

#include "core/store/HistoryChanges.h"

// Offers DbHelper's blocking statements as coroutine tasks and announces changes to stored runs.
// No body here waits for anything, so a statement has finished by the time its call returns; the
// exam deletion relies on this to keep other work out of its open transaction. An exception from
// DbHelper surfaces when the task is awaited.
ExamRepository &ExamRepository::instance()
{
    static ExamRepository repository(DbHelper::instance());
    return repository;
}

ExamRepository::ExamRepository(DbHelper &db)
    : dbHelper(db)
{
}

QCoro::Task<QList<ExamList>> ExamRepository::queryAllExams()
{
    co_return dbHelper.queryAllExams();
}

QCoro::Task<std::optional<ExamList>> ExamRepository::queryExamByUniqueCode(QString code)
{
    co_return dbHelper.queryExamByUniqueCode(code);
}

QCoro::Task<qint64> ExamRepository::insertExam(ExamList record)
{
    co_return dbHelper.insertExam(record);
}

QCoro::Task<qint64> ExamRepository::deleteExam(QString code)
{
    // Removes the exam's own row only; its runs need deleteExamHistory(), and no change signal is
    // sent here.
    co_return dbHelper.deleteExam(code);
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryAllExamsHistory()
{
    co_return dbHelper.queryAllExamsHistory();
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryAllExamsHistoryWithCopies()
{
    co_return dbHelper.queryAllExamsHistoryWithCopies();
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryPausedExamsHistory(std::optional<QString> code)
{
    co_return dbHelper.queryPausedExamsHistory(code);
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryDoneExamsHistory(std::optional<QString> code)
{
    co_return dbHelper.queryDoneExamsHistory(code);
}

QCoro::Task<qint64> ExamRepository::insertExamHistory(ExamHistory record)
{
    const qint64 changed = dbHelper.insertExamHistory(record);
    // Sent after the statement, so a throwing insert announces nothing.
    emit HistoryChanges::instance().changed();
    co_return changed;
}

QCoro::Task<qint64> ExamRepository::deleteExamHistory(QString code)
{
    const qint64 changed = dbHelper.deleteExamHistory(code);
    // Sent even when no row matched and the count is 0.
    emit HistoryChanges::instance().changed();
    co_return changed;
}

QCoro::Task<qint64> ExamRepository::deleteExamHistoryById(qint64 id)
{
    const qint64 changed = dbHelper.deleteExamHistoryById(id);
    // Directly connected listeners run here, before the caller gets the count.
    emit HistoryChanges::instance().changed();
    co_return changed;
}
