// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncRuns.h"

#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "support/RunSteps.h"

namespace SyncRuns {

namespace {

// Builds exam runs for tests and keeps them in the database behind DbHelper. run answers a new
// copy of the fourQuestions exam and packs it into a history record; save stores such a record,
// and rows, rowOf and codes read the stored ones back.
ChoicesItems choice(const QString &label, bool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.IsCorrect = isCorrect;
    return item;
}

} // namespace

Exam fourQuestions()
{
    Exam exam;
    exam.UniqueCode = examCode;
    exam.ExamCode = QStringLiteral("SY-1");
    for (qint64 i = 0; i < 4; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i + 1;
        question->Ask = QStringLiteral("Question %1").arg(i + 1);
        question->QuestionType = Questions::singleChoice;
        question->ChoicesItems = {choice("A", true), choice("B", false)};
        exam.Questions.append(question);
    }
    return exam;
}

// wrong holds zero-based question indexes, so {1, 3} picks B in the questions with ID 2 and 4.
// They must be distinct and below 4, as incorrect_count is simply the list's size.
ExamHistory run(qint64 startedAt, const QList<qsizetype> &wrong, qint64 notFinish)
{
    const Exam exam = fourQuestions();
    for (qsizetype i = 0; i < exam.Questions.size(); ++i)
        exam.Questions[i]->selectedOption = exam.Questions[i]->ChoicesItems[wrong.contains(i) ? 1 : 0];
    ExamHistory record;
    record.exam_uniquecode = examCode;
    record.exam_code = exam.ExamCode;
    record.exam_title = QStringLiteral("Sync practice");
    record.exam_test_datetime = startedAt;
    record.exam_test_uniquecode = InitExam::testUniqueCode(examCode, startedAt);
    record.exam_import_date = startedAt + 1000;
    record.exam_count = exam.Questions.size();
    record.incorrect_count = wrong.size();
    record.not_finish = notFinish;
    record.elapsed_sec = 60;
    // Encoding comes after the choices are set, so that full_exam contains them.
    record.full_exam = RunSteps::encode(exam);
    return record;
}

QList<ExamHistory> rows()
{
    return DbHelper::instance().queryAllExamsHistoryWithCopies();
}

std::optional<ExamHistory> rowOf(const QString &code)
{
    for (const ExamHistory &row : rows()) {
        if (row.exam_test_uniquecode == code)
            return row;
    }
    return std::nullopt;
}

// Sorted, so comparisons do not depend on row order; a row without a code appears as an empty
// string.
QStringList codes()
{
    QStringList list;
    for (const ExamHistory &row : rows())
        list << row.exam_test_uniquecode.value_or(QString());
    list.sort();
    return list;
}

// The record must have a test code. Taking over the id of the row with that code makes the insert
// update it instead of adding a second run.
void save(ExamHistory record)
{
    if (const auto stored = rowOf(*record.exam_test_uniquecode))
        record.id = stored->id;
    DbHelper::instance().insertExamHistory(record);
}

} // namespace SyncRuns
