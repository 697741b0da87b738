#include "core/store/ExamRepository.h"

ExamRepository &ExamRepository::instance()
{
    static ExamRepository repository(DbHelper::instance());
    return repository;
}

ExamRepository::ExamRepository(DbHelper &db)
    : dbHelper(db)
{
}

QList<ExamList> ExamRepository::toExamLists(const QList<DbRow> &rows)
{
    QList<ExamList> records;
    records.reserve(rows.size());
    for (const DbRow &row : rows)
        records.append(ExamList::fromMap(row));
    return records;
}

QList<ExamHistory> ExamRepository::toExamHistories(const QList<DbRow> &rows)
{
    QList<ExamHistory> records;
    records.reserve(rows.size());
    for (const DbRow &row : rows)
        records.append(ExamHistory::fromMap(row));
    return records;
}

QCoro::Task<QList<ExamList>> ExamRepository::queryAllExams()
{
    co_return toExamLists(dbHelper.queryAllExams());
}

QCoro::Task<std::optional<ExamList>> ExamRepository::queryExamByUniqueCode(QString code)
{
    const std::optional<DbRow> row = dbHelper.queryExamByUniqueCode(code);
    if (!row)
        co_return std::nullopt;
    co_return ExamList::fromMap(*row);
}

QCoro::Task<qint64> ExamRepository::insertExam(ExamList record)
{
    co_return dbHelper.insertExam(record);
}

QCoro::Task<qint64> ExamRepository::deleteExam(QString code)
{
    co_return dbHelper.deleteExam(code);
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryAllExamsHistory()
{
    co_return toExamHistories(dbHelper.queryAllExamsHistory());
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryPausedExamsHistory(std::optional<QString> code)
{
    co_return toExamHistories(dbHelper.queryPausedExamsHistory(code));
}

QCoro::Task<QList<ExamHistory>> ExamRepository::queryDoneExamsHistory(std::optional<QString> code)
{
    co_return toExamHistories(dbHelper.queryDoneExamsHistory(code));
}

QCoro::Task<qint64> ExamRepository::insertExamHistory(ExamHistory record)
{
    co_return dbHelper.insertExamHistory(record);
}

QCoro::Task<qint64> ExamRepository::deleteExamHistory(QString code)
{
    co_return dbHelper.deleteExamHistory(code);
}

QCoro::Task<qint64> ExamRepository::deleteExamHistoryById(qint64 id)
{
    co_return dbHelper.deleteExamHistoryById(id);
}
