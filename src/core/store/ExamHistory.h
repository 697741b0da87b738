// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/store/DbRow.h"
#include "core/store/RecordField.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>

// One stored run, paused or finished: a row of table exam_history. Every field is optional and
// named after its column.
class ExamHistory
{
public:
    std::optional<qint64> id;
    std::optional<QString> exam_uniquecode;
    std::optional<QString> exam_test_uniquecode;
    std::optional<QString> exam_code;
    std::optional<QString> exam_version;
    std::optional<QString> exam_title;
    std::optional<QString> exam_imagepath;
    std::optional<qint64> exam_import_date;
    std::optional<qint64> exam_test_datetime;
    std::optional<qint64> elapsed_sec;
    std::optional<qint64> passing_score;
    std::optional<qint64> candidate_score;
    std::optional<qint64> not_finish;
    std::optional<qint64> full_exam_is_saved;
    std::optional<QString> full_exam;
    std::optional<QString> full_exam_answer;
    std::optional<QString> exam_filename;
    std::optional<qint64> incorrect_count;
    std::optional<qint64> marked_count;
    std::optional<qint64> incomplete_count;
    std::optional<qint64> test_mode;
    std::optional<QString> test_range;
    std::optional<qint64> exam_count;
    std::optional<QString> exam_setting;

    // Read with listedColumns() only: the other fields are absent because they were not read, so
    // the row must never be written back (it would store them as empty). Not a column.
    bool listedOnly = false;

    // The columns in the order of toMap.
    static const QStringList &columns();
    // Each column with its field, in the order of toMap.
    static const QList<RecordField<ExamHistory>> &fields();
    // What the lists of runs read: the columns a row shows or its deletion needs, the progress
    // chart's figures, the title and the small exam_setting, never the stored copy (full_exam) or the
    // other long texts. A listed run is read whole by id when it is opened.
    static const QStringList &listedColumns();

    DbRow toMap() const;
    // Throws StoreError when a column holds a value of another type than its field.
    static ExamHistory fromMap(const DbRow &row);

    // Percent of questions right, two decimals (66.67 for 2 of 3); 0 without questions.
    double score() const;
    // exam_setting decoded, the empty object when absent; throws JsonReadError when the text
    // is not JSON or not an object.
    nlohmann::ordered_json examSetting() const;
    // The run's exam decoded from full_exam with the exam key; an empty exam when full_exam
    // is absent or empty. Decoding errors (CodecError) reach the caller. (The column itself is
    // the field full_exam.)
    QCoro::Task<Exam> getFull_exam() const;

    friend bool operator==(const ExamHistory &, const ExamHistory &) = default;
};

// Its fields (optionals of integers and implicitly shared texts) move as plain bytes.
Q_DECLARE_TYPEINFO(ExamHistory, Q_RELOCATABLE_TYPE);
