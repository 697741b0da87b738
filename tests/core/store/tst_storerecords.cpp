// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/common/JsonReadError.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/StoreError.h"
#include "core/common/SyncWait.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <limits>

namespace {

// Checks how ExamList and ExamHistory turn into database rows and back, and what ExamHistory
// derives from its stored fields: the score, the settings and the decoded exam. Row and score
// tests work on records in memory. The decoding tests go through EncryptUtils, whose current key
// is shared by the whole process, so which key was set last matters and each such test starts from
// a TestEnvironment. encoded pairs setting a key with encoding under it.
Exam sampleExam()
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Azure Fundamentals");
    exam.ExamCode = QStringLiteral("AZ-900");
    exam.ExamVersion = QStringLiteral("1.0");
    exam.UniqueCode = QStringLiteral("az900-u");
    exam.ExamImgs = {QStringLiteral("q1.png")};
    auto question = std::make_shared<Questions>();
    question->QuestionType = 0;
    exam.Questions.append(question);
    return exam;
}

QString encoded(const Exam &exam, const QString &key)
{
    // jsonEncodeAXO takes no key, so the one to use has to be made current before the call.
    EncryptUtils::initAes(key);
    return SyncWait::wait(AxoHandle::jsonEncodeAXO(exam));
}

} // namespace

class TestStoreRecords : public QObject
{
    Q_OBJECT

private slots:
    void examListColumnOrder()
    {
        // The lists are compared in order, not as sets; exam_length belongs after full_exam.
        QCOMPARE(ExamList().toMap().columns(),
                 (QStringList{"id", "exam_code", "exam_filename", "exam_imagepath", "exam_import_date", "exam_title",
                              "exam_uniquecode", "exam_version", "full_exam", "exam_length"}));
    }

    void examHistoryColumnOrder()
    {
        QCOMPARE(ExamHistory().toMap().columns(),
                 (QStringList{"id", "candidate_score", "elapsed_sec", "exam_code", "exam_count", "exam_filename",
                              "exam_test_datetime", "exam_test_uniquecode", "exam_title", "exam_uniquecode",
                              "exam_version", "full_exam", "full_exam_answer", "full_exam_is_saved",
                              "incomplete_count", "incorrect_count", "marked_count", "not_finish", "passing_score",
                              "test_mode", "test_range", "exam_import_date", "exam_imagepath", "exam_setting"}));
    }

    void absentFieldsAreNull()
    {
        // Absent fields still appear as columns, holding null, and a null reads back as absent.
        const DbRow row = ExamList().toMap();
        for (const QVariant &value : row.values())
            QVERIFY(value.isNull());
        QCOMPARE(ExamList::fromMap(row), ExamList());
        // A row with no columns at all is accepted too and gives a record with nothing set.
        QCOMPARE(ExamHistory::fromMap(DbRow()), ExamHistory());
    }

    void fromMapReadsToMap()
    {
        ExamHistory record;
        record.id = 3;
        record.exam_code = QStringLiteral("AZ-900");
        // Zero is a value and must not come back as an absent field.
        record.not_finish = 0;
        // The optional holds a null string here, which is not equal to an empty optional.
        record.exam_setting = QString();
        QCOMPARE(ExamHistory::fromMap(record.toMap()), record);
    }

    void fromMapRejectsWrongTypes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // Even a whole number is refused when it is stored as a real.
        QTest::newRow("real as id") << "id" << QVariant(2.0);
        // Text that looks like a number is not converted.
        QTest::newRow("text as length") << "exam_length" << QVariant(QStringLiteral("40"));
        QTest::newRow("integer as title") << "exam_title" << QVariant(qint64(7));
        QTest::newRow("blob as code") << "exam_code" << QVariant(QByteArray("AZ"));
    }

    void fromMapRejectsWrongTypes()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        DbRow row;
        row.insert(column, value);
        // The StoreError has to come out of fromMap itself; a mismatch is not quietly read as
        // absent.
        QVERIFY_THROWS_EXCEPTION(StoreError, ExamList::fromMap(row));
    }

    void score_data()
    {
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<std::optional<qint64>>("incorrect");
        QTest::addColumn<double>("expected");
        QTest::newRow("no count") << std::optional<qint64>() << std::optional<qint64>(3) << 0.0;
        // A count of zero gives 0 instead of a division by zero.
        QTest::newRow("zero questions") << std::optional<qint64>(0) << std::optional<qint64>(0) << 0.0;
        // 33 of 40 are right, and 33 / 40 * 100 is 82.5.
        QTest::newRow("40 with 7 wrong") << std::optional<qint64>(40) << std::optional<qint64>(7) << 82.5;
        // 2 of 3 is 66.666..., rounded to two decimals.
        QTest::newRow("3 with 1 wrong") << std::optional<qint64>(3) << std::optional<qint64>(1) << 66.67;
        // An absent number of wrong answers counts as none wrong.
        QTest::newRow("incorrect absent") << std::optional<qint64>(3) << std::optional<qint64>() << 100.0;
        QTest::newRow("all wrong") << std::optional<qint64>(6) << std::optional<qint64>(6) << 0.0;
        QTest::newRow("1 of 3 right") << std::optional<qint64>(3) << std::optional<qint64>(2) << 33.33;
        // Taking -1 from the largest qint64 does not fit in a qint64, so the difference has to be
        // formed in floating point.
        QTest::newRow("extreme stored counts") << std::optional<qint64>(std::numeric_limits<qint64>::max())
                                               << std::optional<qint64>(-1) << 100.0;
        // 1 minus the smallest qint64 is about 9.22e18, and times 100 that is the expected value;
        // the score is not clamped to 100.
        QTest::newRow("most negative incorrect")
            << std::optional<qint64>(1) << std::optional<qint64>(std::numeric_limits<qint64>::min()) << 9.223372036854776e20;
    }

    void score()
    {
        QFETCH(std::optional<qint64>, count);
        QFETCH(std::optional<qint64>, incorrect);
        QFETCH(double, expected);
        ExamHistory record;
        record.exam_count = count;
        record.incorrect_count = incorrect;
        // QCOMPARE allows doubles only a tiny relative difference, so an unrounded 66.666... would
        // not pass for 66.67.
        QCOMPARE(record.score(), expected);
    }

    void examSetting()
    {
        ExamHistory record;
        // An absent setting gives an empty object, so callers can look up keys without a null
        // check.
        QCOMPARE(record.examSetting(), nlohmann::ordered_json::object());
        record.exam_setting = QStringLiteral(R"({"isRandom":true,"rangeIndexStart":2})");
        const nlohmann::ordered_json setting = record.examSetting();
        // dump() writes no blanks, so equal text means that key order and value types both
        // survived.
        QCOMPARE(setting.dump(), std::string(R"({"isRandom":true,"rangeIndexStart":2})"));
    }

    void examSettingMustBeAnObject_data()
    {
        QTest::addColumn<QString>("text");
        // This is valid JSON, but the top level is not an object.
        QTest::newRow("array") << "[1,2]";
        QTest::newRow("not json") << "{isRandom:";
        // Empty text is an error, whereas an absent setting is not.
        QTest::newRow("empty text") << "";
        // The parser's out_of_range, not its parse_error.
        QTest::newRow("number beyond a double") << R"({"rangeIndexStart":1e400})";
    }

    void examSettingMustBeAnObject()
    {
        QFETCH(QString, text);
        ExamHistory record;
        record.exam_setting = text;
        QVERIFY_THROWS_EXCEPTION(JsonReadError, record.examSetting());
    }

    void emptyFullExamGivesEmptyExamWithoutDecoding()
    {
        TestEnvironment env;
        // Clearing the key first gives the last check its meaning: a key present there would show
        // that an accessor had prepared for decoding.
        EncryptUtils::reset();
        ExamHistory record;
        const Exam absent = SyncWait::wait(record.getFull_exam());
        QVERIFY(absent.Questions.isEmpty());
        QVERIFY(absent.ExamImgs.isEmpty());
        record.full_exam = QString();
        QVERIFY(SyncWait::wait(record.getFull_exam()).Questions.isEmpty());
        QVERIFY(!EncryptUtils::currentKey());
    }

    void fullExamIsDecodedWithExamKey()
    {
        TestEnvironment env;
        const Exam exam = sampleExam();
        ExamHistory record;
        record.full_exam = encoded(exam, AppSettings::current().examKey);
        // Another key left current by another caller does not matter: the accessor sets its own.
        EncryptUtils::initAes(AppSettings::current().tokenKey);
        const Exam decoded = SyncWait::wait(record.getFull_exam());
        // Questions are held by shared pointers, which differ between the two exams, so their JSON
        // is compared instead.
        QCOMPARE(decoded.toJson(), exam.toJson());
    }

    void fullExamDecodingErrorReachesCaller()
    {
        TestEnvironment env;
        ExamHistory record;
        // The text is encoded under the token key but read with the exam key, so decoding has to
        // fail.
        record.full_exam = encoded(sampleExam(), AppSettings::current().tokenKey);
        QVERIFY_THROWS_EXCEPTION(CodecError, SyncWait::wait(record.getFull_exam()));
        // Blanks and the exclamation mark lie outside the base64 alphabet, so this fails before
        // any key matters.
        record.full_exam = QStringLiteral("not base64!");
        QVERIFY_THROWS_EXCEPTION(CodecError, SyncWait::wait(record.getFull_exam()));
    }
};

QTEST_GUILESS_MAIN(TestStoreRecords)
#include "tst_storerecords.moc"
