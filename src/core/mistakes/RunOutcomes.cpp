// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mistakes/RunOutcomes.h"

#include "core/mistakes/QuestionKey.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/SqliteStatement.h"
#include "core/store/ExamCode.h"
#include "core/store/RunDerivedTables.h"

// Records how each question of a finished exam run was scored in two SQLite tables, and counts
// misses from them. store() creates the tables when needed and replaces a run's rows; missing()
// names the finished runs that still lack them, dropOrphans() clears rows whose run is gone, and
// misses() totals the incorrect ones per question. The readers first check that the tables exist,
// so they work before the first store(). A kept run is matched to exam_history by id and run code
// together, since an id alone may have passed to another run.
const QString RunOutcomes::runTable = RunDerivedTables::runOutcomes;
const QString RunOutcomes::questionTable = RunDerivedTables::questionOutcomes;

namespace {

bool tablesExist(const QSqlDatabase &db)
{
    SqliteStatement statement(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"));
    statement.bind({RunOutcomes::runTable, RunOutcomes::questionTable});
    // Both tables must be there: with only one of them the count is 1 and the answer is false, so
    // callers never query a table that is absent.
    return statement.step() && statement.integer(0, QStringLiteral("count")).value_or(0) == 2;
}

// The rows of a run count while exam_history still holds that run under the same id.
const char *const keptRun = "JOIN exam_history h ON h.id = r.history_id AND h.exam_test_uniquecode IS r.exam_test_uniquecode"
                            " AND h.not_finish = 0";

} // namespace

// Runs at each store(); IF NOT EXISTS makes repeated calls harmless to the rows already kept.
void RunOutcomes::createTables()
{
    const QSqlDatabase db = DbHelper::instance().database();
    SqliteStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS run_outcomes (history_id INTEGER PRIMARY KEY,"
                                       " exam_uniquecode TEXT, exam_test_uniquecode TEXT, finished_at INTEGER NOT NULL)"))
        .execute();
    // Keyed so that one run's incorrect questions are one range of the index.
    SqliteStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS question_outcomes (history_id INTEGER NOT NULL,"
                                       " outcome INTEGER NOT NULL, position INTEGER NOT NULL, question_id INTEGER,"
                                       " text_key TEXT NOT NULL, PRIMARY KEY (history_id, outcome, position))"
                                       " WITHOUT ROWID"))
        .execute();
}

void RunOutcomes::store(const ExamHistory &record, const Exam &runExam, const ExamScoringResult &result)
{
    // Without a positive id there is no history row to tie the outcomes to, so nothing is written
    // and no error is raised.
    if (!record.id || *record.id <= 0)
        return;
    DbHelper &helper = DbHelper::instance();
    const QSqlDatabase db = helper.database();
    DbTransaction transaction(helper);
    createTables();
    // Old rows go first: history_id is the primary key of run_outcomes, so a second insert for the
    // run would fail, and question rows of an earlier store could otherwise linger.
    for (const QString &table : {runTable, questionTable}) {
        SqliteStatement remove(db, QStringLiteral("DELETE FROM %1 WHERE history_id = ?").arg(table));
        remove.bind({*record.id});
        remove.execute();
    }
    // An empty optional becomes an invalid QVariant rather than 0 or an empty text, so a question
    // without an ID is not mistaken for question 0.
    const auto optional = [](const auto &value) { return value ? QVariant(*value) : QVariant(); };
    SqliteStatement run(db, QStringLiteral("INSERT INTO run_outcomes (history_id, exam_uniquecode, exam_test_uniquecode,"
                                           " finished_at) VALUES (?, ?, ?, ?)"));
    run.bind({*record.id, optional(record.exam_uniquecode), optional(record.exam_test_uniquecode),
              finishedAt(record)});
    run.execute();
    SqliteStatement question(db, QStringLiteral("INSERT INTO question_outcomes (history_id, outcome, position, question_id,"
                                                " text_key) VALUES (?, ?, ?, ?, ?)"));
    // Only positions present in both lists are stored: 10 outcomes with 8 questions give positions
    // 0 to 7. With no questions the run row is still written, so missing() stops listing the run.
    const qsizetype count = std::min(result.outcomes.size(), runExam.Questions.size());
    for (qsizetype position = 0; position < count; ++position) {
        const Questions &asked = *runExam.Questions.at(position);
        question.bind({*record.id, int(result.outcomes.at(position)), qint64(position), optional(asked.ID),
                       QuestionKey::textKey(asked)});
        question.execute();
        question.reset();
    }
    transaction.commit();
}

qint64 RunOutcomes::finishedAt(const ExamHistory &record)
{
    // The import date wins over the test date; with neither, 0 satisfies the NOT NULL column and
    // sorts as the oldest.
    return record.exam_import_date.value_or(record.exam_test_datetime.value_or(0));
}

qint64 RunOutcomes::finishedRuns(const QString &uniqueCode)
{
    SqliteStatement statement(DbHelper::instance().database(),
                              QStringLiteral("SELECT count(*) FROM exam_history WHERE not_finish = 0 AND ")
                                  + ExamCode::sqlMatches(QStringLiteral("exam_uniquecode")));
    statement.bind({ExamCode::normalized(uniqueCode)});
    return statement.step() ? statement.integer(0, QStringLiteral("count")).value_or(0) : 0;
}

QList<qint64> RunOutcomes::missing(const QString &uniqueCode)
{
    const QSqlDatabase db = DbHelper::instance().database();
    // Without the tables every finished run counts as missing, and the subquery must be left out
    // because run_outcomes could not be resolved.
    const bool kept = tablesExist(db);
    const QString ofExam = QStringLiteral("SELECT h.id FROM exam_history h WHERE h.not_finish = 0 AND ")
                           + ExamCode::sqlMatches(QStringLiteral("h.exam_uniquecode"));
    SqliteStatement statement(
        db, ofExam
                + (kept ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM run_outcomes r WHERE r.history_id = h.id"
                                         " AND r.exam_test_uniquecode IS h.exam_test_uniquecode) ORDER BY h.id")
                        : QStringLiteral(" ORDER BY h.id")));
    statement.bind({ExamCode::normalized(uniqueCode)});
    QList<qint64> ids;
    while (statement.step())
        ids.append(statement.integer(0, QStringLiteral("id")).value_or(0));
    return ids;
}

void RunOutcomes::dropOrphans()
{
    DbHelper &helper = DbHelper::instance();
    const QSqlDatabase db = helper.database();
    if (!tablesExist(db))
        return;
    DbTransaction transaction(helper);
    // Run rows are deleted before question rows, because the second statement looks for parents in
    // run_outcomes. In the other order, the questions of runs dropped here would stay until the
    // next call.
    SqliteStatement(db, QStringLiteral("DELETE FROM run_outcomes WHERE NOT EXISTS (SELECT 1 FROM exam_history h"
                                       " WHERE h.id = run_outcomes.history_id"
                                       " AND h.exam_test_uniquecode IS run_outcomes.exam_test_uniquecode"
                                       " AND h.not_finish = 0)"))
        .execute();
    SqliteStatement(db, QStringLiteral("DELETE FROM question_outcomes WHERE NOT EXISTS (SELECT 1 FROM run_outcomes r"
                                       " WHERE r.history_id = question_outcomes.history_id)"))
        .execute();
    transaction.commit();
}

QHash<QString, RunOutcomes::Misses> RunOutcomes::misses(const QString &uniqueCode, bool byId)
{
    const QSqlDatabase db = DbHelper::instance().database();
    QHash<QString, Misses> counts;
    if (!tablesExist(db))
        return counts;
    const QString key = byId ? QStringLiteral("q.question_id") : QStringLiteral("q.text_key");
    // DISTINCT counts a run once per key even if the key occurs twice in it: a text missed at
    // positions 2 and 5 of run 7 and once in run 9 gives 2 runs, not 3.
    SqliteStatement statement(db, QStringLiteral("SELECT %1, count(DISTINCT r.history_id), max(r.finished_at)"
                                                 " FROM run_outcomes r %2 JOIN question_outcomes q"
                                                 " ON q.history_id = r.history_id AND q.outcome = ?"
                                                 " WHERE %3 AND %1 IS NOT NULL GROUP BY %1")
                                      .arg(key, QString::fromLatin1(keptRun), ExamCode::sqlMatches(QStringLiteral("h.exam_uniquecode"))));
    // The outcome is bound first because its placeholder stands in the JOIN, ahead of the exam
    // code in the WHERE clause.
    statement.bind({int(QuestionOutcome::incorrect), ExamCode::normalized(uniqueCode)});
    while (statement.step()) {
        const QVariant value = statement.value(0);
        Misses misses;
        misses.runs = statement.integer(1, QStringLiteral("runs")).value_or(0);
        misses.lastMissed = statement.integer(2, QStringLiteral("finished_at")).value_or(0);
        // IDs are written in plain decimal, as UnstoredMisses::add() writes them, so both sources
        // meet under one key.
        counts.insert(byId ? QString::number(value.toLongLong()) : value.toString(), misses);
    }
    return counts;
}
