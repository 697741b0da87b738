// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ListingQueries.h"

#include "core/store/DbHelper.h"
#include "core/store/SqliteRowReader.h"
#include "core/store/SqliteStatement.h"
#include "core/store/ExamCode.h"

#include <QDebug>

namespace {

// Runs the SELECT statements behind the exam and run lists, plus the two lookups that fetch one
// whole row by id. The list queries take their columns from the same lists that examColumns() and
// runColumns() hand out, and SqliteRowReader turns the rows into records through the record type's
// field table. None of the coroutines contains a co_await, so the query and the conversion run in
// one go on the thread that executes them.
QString columnList(const QStringList &columns)
{
    return columns.join(QLatin1String(", "));
}

void logCount(const char *label, qsizetype count)
{
    qDebug().noquote() << QStringLiteral("%1 : %2").arg(QLatin1String(label)).arg(count);
}

} // namespace

const QStringList &ListingQueries::examColumns()
{
    // Built once, on the first call, by the lambda; the static keeps the returned reference valid
    // afterwards.
    static const QStringList columns = [] {
        QStringList all = ExamList::columns();
        all.removeAll(QStringLiteral("full_exam"));
        return all;
    }();
    return columns;
}

const QStringList &ListingQueries::runColumns()
{
    return ExamHistory::listedColumns();
}

QCoro::Task<QList<ExamList>> ListingQueries::examRows()
{
    const QString sql = QStringLiteral("SELECT %1 FROM exam_list ORDER BY id DESC").arg(columnList(examColumns()));
    QList<ExamList> rows = SqliteRowReader::selectRecords(DbHelper::instance().database(), sql, {}, ExamList::fields());
    logCount("QueryAllExams", rows.size());
    co_return rows;
}

QCoro::Task<QList<ExamHistory>> ListingQueries::runRows(Runs which, std::optional<QString> code)
{
    QString sql = QStringLiteral("SELECT %1 FROM exam_history").arg(columnList(runColumns()));
    QVariantList arguments;
    const char *label = "QueryAllExamsHistory";
    // Each added condition must append its argument in the same order as its placeholder. For
    // Paused with a code the text ends "WHERE not_finish = ? and (code match) ORDER BY id DESC",
    // with the arguments 1 and the normalized code.
    if (which != Runs::All) {
        label = which == Runs::Paused ? "QueryPausedExamsHistory" : "QueryDoneExamsHistory";
        sql += QStringLiteral(" WHERE not_finish = ?");
        arguments.append(which == Runs::Paused ? 1 : 0);
        if (code && !code->isEmpty()) {
            sql += QStringLiteral(" and ") + ExamCode::sqlMatches(QStringLiteral("exam_uniquecode"));
            arguments.append(ExamCode::normalized(*code));
        }
    }
    sql += QStringLiteral(" ORDER BY id DESC");
    QList<ExamHistory> rows =
        SqliteRowReader::selectRecords(DbHelper::instance().database(), sql, arguments, ExamHistory::fields());
    // These records carry only the runColumns() columns; the flag tells them from the whole rows
    // runById() reads.
    for (ExamHistory &row : rows)
        row.listedOnly = true;
    logCount(label, rows.size());
    co_return rows;
}

QCoro::Task<QSet<QString>> ListingQueries::importedExamCodes()
{
    // The set holds normalized codes, so a lookup must normalize its code with ExamCode first.
    QSet<QString> codes;
    SqliteStatement statement(DbHelper::instance().database(),
                              QStringLiteral("SELECT exam_uniquecode FROM exam_list WHERE exam_uniquecode IS NOT NULL"));
    while (statement.step()) {
        if (const std::optional<QString> code = statement.text(0, QStringLiteral("exam_uniquecode")))
            codes.insert(ExamCode::normalized(*code));
    }
    co_return codes;
}

QCoro::Task<std::optional<ExamList>> ListingQueries::examById(qint64 id)
{
    const QList<ExamList> rows = SqliteRowReader::selectRecords(
        DbHelper::instance().database(), QStringLiteral("SELECT * FROM exam_list WHERE id = ? LIMIT 1"), {id},
        ExamList::fields());
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<std::optional<ExamHistory>> ListingQueries::runById(qint64 id)
{
    const QList<ExamHistory> rows = SqliteRowReader::selectRecords(
        DbHelper::instance().database(), QStringLiteral("SELECT * FROM exam_history WHERE id = ? LIMIT 1"), {id},
        ExamHistory::fields());
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}
