#include "core/store/ExamHistory.h"

#include "core/app/AppSettings.h"
#include "core/common/JsonReadError.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/DbValue.h"

const QStringList &ExamHistory::columns()
{
    static const QStringList names = {
        QStringLiteral("id"),
        QStringLiteral("candidate_score"),
        QStringLiteral("elapsed_sec"),
        QStringLiteral("exam_code"),
        QStringLiteral("exam_count"),
        QStringLiteral("exam_filename"),
        QStringLiteral("exam_test_datetime"),
        QStringLiteral("exam_test_uniquecode"),
        QStringLiteral("exam_title"),
        QStringLiteral("exam_uniquecode"),
        QStringLiteral("exam_version"),
        QStringLiteral("full_exam"),
        QStringLiteral("full_exam_answer"),
        QStringLiteral("full_exam_is_saved"),
        QStringLiteral("incomplete_count"),
        QStringLiteral("incorrect_count"),
        QStringLiteral("marked_count"),
        QStringLiteral("not_finish"),
        QStringLiteral("passing_score"),
        QStringLiteral("test_mode"),
        QStringLiteral("test_range"),
        QStringLiteral("exam_import_date"),
        QStringLiteral("exam_imagepath"),
        QStringLiteral("exam_setting"),
    };
    return names;
}

DbRow ExamHistory::toMap() const
{
    return DbRow(columns(), {
                                DbValue::of(id),
                                DbValue::of(candidate_score),
                                DbValue::of(elapsed_sec),
                                DbValue::of(exam_code),
                                DbValue::of(exam_count),
                                DbValue::of(exam_filename),
                                DbValue::of(exam_test_datetime),
                                DbValue::of(exam_test_uniquecode),
                                DbValue::of(exam_title),
                                DbValue::of(exam_uniquecode),
                                DbValue::of(exam_version),
                                DbValue::of(full_exam),
                                DbValue::of(full_exam_answer),
                                DbValue::of(full_exam_is_saved),
                                DbValue::of(incomplete_count),
                                DbValue::of(incorrect_count),
                                DbValue::of(marked_count),
                                DbValue::of(not_finish),
                                DbValue::of(passing_score),
                                DbValue::of(test_mode),
                                DbValue::of(test_range),
                                DbValue::of(exam_import_date),
                                DbValue::of(exam_imagepath),
                                DbValue::of(exam_setting),
                            });
}

ExamHistory ExamHistory::fromMap(const DbRow &row)
{
    ExamHistory record;
    record.id = DbValue::integer(row, QStringLiteral("id"));
    record.candidate_score = DbValue::integer(row, QStringLiteral("candidate_score"));
    record.elapsed_sec = DbValue::integer(row, QStringLiteral("elapsed_sec"));
    record.exam_code = DbValue::text(row, QStringLiteral("exam_code"));
    record.exam_count = DbValue::integer(row, QStringLiteral("exam_count"));
    record.exam_filename = DbValue::text(row, QStringLiteral("exam_filename"));
    record.exam_test_datetime = DbValue::integer(row, QStringLiteral("exam_test_datetime"));
    record.exam_test_uniquecode = DbValue::text(row, QStringLiteral("exam_test_uniquecode"));
    record.exam_title = DbValue::text(row, QStringLiteral("exam_title"));
    record.exam_uniquecode = DbValue::text(row, QStringLiteral("exam_uniquecode"));
    record.exam_version = DbValue::text(row, QStringLiteral("exam_version"));
    record.full_exam = DbValue::text(row, QStringLiteral("full_exam"));
    record.full_exam_answer = DbValue::text(row, QStringLiteral("full_exam_answer"));
    record.full_exam_is_saved = DbValue::integer(row, QStringLiteral("full_exam_is_saved"));
    record.incomplete_count = DbValue::integer(row, QStringLiteral("incomplete_count"));
    record.incorrect_count = DbValue::integer(row, QStringLiteral("incorrect_count"));
    record.marked_count = DbValue::integer(row, QStringLiteral("marked_count"));
    record.not_finish = DbValue::integer(row, QStringLiteral("not_finish"));
    record.passing_score = DbValue::integer(row, QStringLiteral("passing_score"));
    record.test_mode = DbValue::integer(row, QStringLiteral("test_mode"));
    record.test_range = DbValue::text(row, QStringLiteral("test_range"));
    record.exam_import_date = DbValue::integer(row, QStringLiteral("exam_import_date"));
    record.exam_imagepath = DbValue::text(row, QStringLiteral("exam_imagepath"));
    record.exam_setting = DbValue::text(row, QStringLiteral("exam_setting"));
    return record;
}

double ExamHistory::score() const
{
    if (!exam_count || *exam_count == 0)
        return 0;
    const double percent = double(*exam_count - incorrect_count.value_or(0)) / double(*exam_count) * 100;
    // Rounded as text with two decimals, then read back.
    return QString::number(percent, 'f', 2).toDouble();
}

nlohmann::ordered_json ExamHistory::examSetting() const
{
    if (!exam_setting)
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json decoded;
    try {
        decoded = nlohmann::ordered_json::parse(exam_setting->toStdString());
    } catch (const nlohmann::json::parse_error &error) {
        throw JsonReadError(std::string("exam_setting is not JSON: ") + error.what());
    }
    if (!decoded.is_object())
        throw JsonReadError("exam_setting is not a JSON object");
    return decoded;
}

QCoro::Task<Exam> ExamHistory::getFull_exam() const
{
    if (!full_exam || full_exam->isEmpty())
        co_return Exam{};
    // The key is set right before the decoding takes it.
    EncryptUtils::initAes(AppSettings::current().examKey);
    co_return co_await AxoHandle::jsonDecodeAXO(*full_exam);
}
