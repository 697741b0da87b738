// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamHistory.h"

#include "core/app/AppSettings.h"
#include "core/common/JsonErrorText.h"
#include "core/common/JsonReadError.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/DbValue.h"

// Moves a stored run between an exam_history row and typed fields, and derives what callers need
// from the raw columns. One table pairs column names with members, and columns(), toMap() and
// fromMap() all work from it, so a field missing there is neither written nor read. score(),
// examSetting() and getFull_exam() compute afresh at each call and keep nothing in the record.
const QList<RecordField<ExamHistory>> &ExamHistory::fields()
{
    // listedOnly has no entry because it has no column. Entry order decides the order of columns()
    // and so of toMap().
    static const QList<RecordField<ExamHistory>> table = {
        {QStringLiteral("id"), &ExamHistory::id},
        {QStringLiteral("candidate_score"), &ExamHistory::candidate_score},
        {QStringLiteral("elapsed_sec"), &ExamHistory::elapsed_sec},
        {QStringLiteral("exam_code"), &ExamHistory::exam_code},
        {QStringLiteral("exam_count"), &ExamHistory::exam_count},
        {QStringLiteral("exam_filename"), &ExamHistory::exam_filename},
        {QStringLiteral("exam_test_datetime"), &ExamHistory::exam_test_datetime},
        {QStringLiteral("exam_test_uniquecode"), &ExamHistory::exam_test_uniquecode},
        {QStringLiteral("exam_title"), &ExamHistory::exam_title},
        {QStringLiteral("exam_uniquecode"), &ExamHistory::exam_uniquecode},
        {QStringLiteral("exam_version"), &ExamHistory::exam_version},
        {QStringLiteral("full_exam"), &ExamHistory::full_exam},
        {QStringLiteral("full_exam_answer"), &ExamHistory::full_exam_answer},
        {QStringLiteral("full_exam_is_saved"), &ExamHistory::full_exam_is_saved},
        {QStringLiteral("incomplete_count"), &ExamHistory::incomplete_count},
        {QStringLiteral("incorrect_count"), &ExamHistory::incorrect_count},
        {QStringLiteral("marked_count"), &ExamHistory::marked_count},
        {QStringLiteral("not_finish"), &ExamHistory::not_finish},
        {QStringLiteral("passing_score"), &ExamHistory::passing_score},
        {QStringLiteral("test_mode"), &ExamHistory::test_mode},
        {QStringLiteral("test_range"), &ExamHistory::test_range},
        {QStringLiteral("exam_import_date"), &ExamHistory::exam_import_date},
        {QStringLiteral("exam_imagepath"), &ExamHistory::exam_imagepath},
        {QStringLiteral("exam_setting"), &ExamHistory::exam_setting},
    };
    return table;
}

const QStringList &ExamHistory::columns()
{
    // Derived from fields() instead of typed again, so names and members cannot drift apart.
    static const QStringList names = RecordField<ExamHistory>::columns(fields());
    return names;
}

const QStringList &ExamHistory::listedColumns()
{
    // exam_count and incorrect_count let score() work on a listed run. full_exam is not read, so
    // getFull_exam() on such a run gives an empty exam instead of an error.
    static const QStringList names = {
        QStringLiteral("id"),
        QStringLiteral("exam_uniquecode"),
        QStringLiteral("exam_code"),
        QStringLiteral("exam_test_datetime"),
        QStringLiteral("not_finish"),
        QStringLiteral("exam_count"),
        QStringLiteral("incomplete_count"),
        QStringLiteral("incorrect_count"),
        QStringLiteral("elapsed_sec"),
        QStringLiteral("test_mode"),
        // a run whose exam is not here is listed with its title
        QStringLiteral("exam_title"),
        // small: a timed run's limit and time left for the row's clock mark
        QStringLiteral("exam_setting"),
    };
    return names;
}

DbRow ExamHistory::toMap() const
{
    return RecordField<ExamHistory>::toMap(*this, fields(), columns());
}

ExamHistory ExamHistory::fromMap(const DbRow &row)
{
    return RecordField<ExamHistory>::fromMap(row, fields());
}

double ExamHistory::score() const
{
    // An absent or zero count would make the division below meaningless.
    if (!exam_count || *exam_count == 0)
        return 0;
    // In doubles: the stored counts may be anything, and their difference must not overflow.
    const double count = double(*exam_count);
    // With 3 questions and 1 wrong, (3 - 1) / 3 * 100 is 66.666..., returned as 66.67. An absent
    // incorrect_count counts as none wrong.
    const double percent = (count - double(incorrect_count.value_or(0))) / count * 100;
    // Rounded as text with two decimals, then read back.
    return QString::number(percent, 'f', 2).toDouble();
}

nlohmann::ordered_json ExamHistory::examSetting() const
{
    // Only an absent column gives the empty object; a text that is present but empty goes to the
    // parser, which rejects it.
    if (!exam_setting)
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json decoded;
    try {
        decoded = nlohmann::ordered_json::parse(exam_setting->toStdString());
    } catch (const nlohmann::json::exception &error) {
        // parse_error, and out_of_range for a number beyond a double (1e400)
        throw JsonReadError("exam_setting is not JSON: " + JsonErrorText::describe(error));
    }
    // Texts such as [] or 5 parse without error, so the type needs its own test before callers
    // look up keys.
    if (!decoded.is_object())
        throw JsonReadError("exam_setting is not a JSON object");
    return decoded;
}

QCoro::Task<Exam> ExamHistory::getFull_exam() const
{
    // Returns before the key is touched, so a run without a copy needs no decoding.
    if (!full_exam || full_exam->isEmpty())
        co_return Exam{};
    // The key is set right before the decoding takes it.
    EncryptUtils::initAes(AppSettings::current().examKey);
    // The coroutine holds a pointer to this run, not a copy of it: keep the run alive until the
    // task completes.
    co_return co_await AxoHandle::jsonDecodeAXO(*full_exam);
}
