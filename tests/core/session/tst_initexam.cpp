// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/LibraryPaths.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/ExamSessionService.h"
#include "core/session/InitExam.h"
#include "support/ExamBuilder.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QtTest>

#include <optional>

using OptInt = std::optional<qint64>;
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(ExamSetting)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Title and version are set here so that setExamhistory has something recognisable to copy into
// the record.
Exam makeExam(int questionCount)
{
    Exam exam = ExamBuilder::singleChoice(questionCount, QStringLiteral("EX-100"));
    exam.ExamTitle = QStringLiteral("Networking basics");
    exam.ExamVersion = QStringLiteral("2.1");
    return exam;
}

// The length is optional because an absent one has its own rule in start. full_exam is
// deliberately plain text, not an encoded exam: ready doesn't decode it, and a later change of
// this field shows that an encoding has arrived.
ExamList makeRow(OptInt examLength)
{
    ExamList row;
    row.id = 3;
    row.exam_uniquecode = QStringLiteral("EX-100");
    row.exam_code = QStringLiteral("EX-100");
    row.exam_filename = QStringLiteral("/data/axodata/EX-100.axo");
    row.exam_imagepath = QStringLiteral("/data/axodata/imgs/EX-100");
    row.full_exam = QStringLiteral("imported exam text");
    row.exam_length = examLength;
    return row;
}

// The cipher is set up from the key currently in the settings before it is fetched, so the text is
// read with the key of the test's own environment.
Exam decode(const QString &text)
{
    EncryptUtils::initAes(AppSettings::current().examKey);
    return AxoHandle::jsonDecode(EncryptUtils::currentCipher(), text);
}

} // namespace

// Drives InitExam directly, mostly without the session service. A run is filled by ready, begun by
// start or continueStart, and emptied by init. The tests that call start create a TestEnvironment
// first, because start also encodes the exam in the background and the result lands in
// examHistory.full_exam later.
class TestInitExam : public QObject
{
    Q_OBJECT

private slots:
    void freshState();
    void resetForgetsRunButKeepsExamList();
    void readyFromExamList();
    void readyWithoutExamCode();
    void readyFromStoredRun_data();
    void readyFromStoredRun();
    void start_data();
    void start();
    void startEncodesRunExam();
    void staleStartEncodingIsDropped();
    void continueStartKeepsPosition();
    void continueStartClampsDamagedPosition();
    void setExamhistory();
    void testUniqueCode_data();
    void testUniqueCode();
    void globalInitMakesFreshRun();
};

void TestInitExam::freshState()
{
    const InitExam run;
    QCOMPARE(run.isStart, false);
    QCOMPARE(run.isReady, false);
    QCOMPARE(run.examHistory, ExamHistory{});
    QCOMPARE(run.examimg_path, QString());
    QCOMPARE(run.examTitle, QString());
    QCOMPARE(run.currentQuestion, 0);
    QCOMPARE(run.examSetting, ExamSetting{});
    QVERIFY(run.exam.Questions.isEmpty());
    QVERIFY(run.exam.ExamImgs.isEmpty());
    QVERIFY(!run.examlist);
    // True is the starting value: a run may be worked on unless a finished record turns this off.
    QCOMPARE(run.isModify, true);
}

void TestInitExam::resetForgetsRunButKeepsExamList()
{
    TestEnvironment env;
    InitExam run;
    run.ready(std::nullopt, makeRow(5));
    run.start(makeExam(5), ExamSetting{false, 1, 5, true});
    // Position and isModify are moved away from their defaults by hand, so that the checks after
    // init have something to detect.
    run.currentQuestion = 3;
    run.isModify = false;
    run.init();
    QCOMPARE(run.isStart, false);
    QCOMPARE(run.isReady, false);
    QCOMPARE(run.examHistory, ExamHistory{});
    QCOMPARE(run.examTitle, QString());
    QCOMPARE(run.examimg_path, QString());
    QCOMPARE(run.currentQuestion, 0);
    QCOMPARE(run.examSetting, ExamSetting{});
    QVERIFY(run.exam.Questions.isEmpty());
    QCOMPARE(run.isModify, true);
    // The library row is the one thing init leaves in place, so the same exam can be made ready
    // again from it.
    QVERIFY(run.examlist);
    QCOMPARE(*run.examlist, makeRow(5));
}

void TestInitExam::readyFromExamList()
{
    InitExam run;
    // Set to false so that the check below proves ready turns it back on for a new run.
    run.isModify = false;
    const ExamList row = makeRow(40);
    run.ready(std::nullopt, row);
    QCOMPARE(*run.examlist, row);
    // Only these three fields are taken from the row. The comparison covers the whole record, so
    // copying anything else, such as the code or the length, would fail here.
    ExamHistory expected;
    expected.full_exam = row.full_exam;
    expected.exam_filename = row.exam_filename;
    expected.exam_imagepath = row.exam_imagepath;
    QCOMPARE(run.examHistory, expected);
    QCOMPARE(run.examTitle, QStringLiteral("EX-100 Test"));
    // The row names another data directory that is gone: read where the library is now.
    QCOMPARE(run.examimg_path, LibraryPaths::resolve(row.exam_imagepath.value()));
    QCOMPARE(run.isModify, true);
    QCOMPARE(run.isReady, true);
    QCOMPARE(run.isStart, false);
}

// An absent code is treated as empty text, which leaves the title with its leading space, and an
// absent picture path gives an empty one. Both sources, row and record, must behave the same.
void TestInitExam::readyWithoutExamCode()
{
    InitExam run;
    ExamList row;
    run.ready(std::nullopt, row);
    QCOMPARE(run.examTitle, QStringLiteral(" Test"));
    QCOMPARE(run.examimg_path, QString());

    ExamHistory record;
    // The same object is made ready a second time, now from a record. Exactly one of the two
    // arguments is given in each call.
    run.ready(record, std::nullopt);
    QCOMPARE(run.examTitle, QStringLiteral(" Test"));
    QCOMPARE(run.examimg_path, QString());
}

void TestInitExam::readyFromStoredRun_data()
{
    QTest::addColumn<OptInt>("notFinish");
    QTest::addColumn<OptInt>("examCount");
    QTest::addColumn<OptInt>("incomplete");
    QTest::addColumn<bool>("isModify");
    QTest::addColumn<qint64>("currentQuestion");
    // 40 questions less 15 open gives index 25, which is question 26 when counted from one.
    QTest::newRow("paused at question 26 of 40") << OptInt(1) << OptInt(40) << OptInt(15) << true << qint64(25);
    QTest::newRow("finished") << OptInt(0) << OptInt(40) << OptInt(0) << false << qint64(0);
    // The leftover 15 would give 25, but a finished run is opened from its first question whatever
    // its counts say.
    QTest::newRow("finished with a stale count") << OptInt(0) << OptInt(40) << OptInt(15) << false << qint64(0);
    // Only a not_finish of 0 closes a run. An absent value leaves it open for work, and its
    // position is computed as usual.
    QTest::newRow("not_finish absent counts as live") << OptInt() << OptInt(40) << OptInt(15) << true << qint64(25);
    // Without counts there is nothing to subtract, so the run opens at 0.
    QTest::newRow("counts absent") << OptInt(1) << OptInt() << OptInt() << true << qint64(0);
}

void TestInitExam::readyFromStoredRun()
{
    QFETCH(OptInt, notFinish);
    QFETCH(OptInt, examCount);
    QFETCH(OptInt, incomplete);
    QFETCH(bool, isModify);
    QFETCH(qint64, currentQuestion);
    InitExam run;
    // Leaves traces of an earlier run in the object. The checks at the end show that ready wipes
    // the started flag, the setting and the questions.
    run.isStart = true;
    run.examSetting.isShowanswer = true;
    run.exam = makeExam(3);
    ExamHistory record;
    record.id = 12;
    record.exam_code = QStringLiteral("AZ-900");
    record.exam_imagepath = QStringLiteral("/imgs/AZ-900");
    record.not_finish = notFinish;
    record.exam_count = examCount;
    record.incomplete_count = incomplete;

    run.ready(record, std::nullopt);
    // Unlike a library row, a stored record is taken over whole, including its id and its absent
    // values.
    QCOMPARE(run.examHistory, record);
    QCOMPARE(run.isModify, isModify);
    QCOMPARE(run.currentQuestion, currentQuestion);
    QCOMPARE(run.examTitle, QStringLiteral("AZ-900 Test"));
    QCOMPARE(run.examimg_path, QStringLiteral("/imgs/AZ-900"));
    QCOMPARE(run.isStart, false);
    QCOMPARE(run.isReady, true);
    QCOMPARE(run.examSetting, ExamSetting{});
    QVERIFY(run.exam.Questions.isEmpty());
}

// test_mode is 1 when the number of questions equals the row's exam_length, and 0 otherwise. The
// range text and the setting text both come from the ExamSetting passed in.
void TestInitExam::start_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<OptInt>("examLength");
    QTest::addColumn<ExamSetting>("setting");
    QTest::addColumn<qint64>("testMode");
    QTest::addColumn<QString>("testRange");
    // Compared as exact text, so the order of the keys and the lack of spaces are part of what is
    // checked.
    QTest::addColumn<QString>("settingText");
    QTest::newRow("whole exam") << 40 << OptInt(40) << ExamSetting{false, 1, 40, false} << qint64(1) << "1-40"
                                << R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false})";
    // Range 3 to 7 holds five questions (7 - 3 + 1), fewer than the 40 in the row, hence mode 0.
    QTest::newRow("part of it, random, answers shown")
        << 5 << OptInt(40) << ExamSetting{true, 3, 7, true} << qint64(0) << "3-7"
        << R"({"isRandom":true,"rangeIndexStart":3,"rangeIndexEnd":7,"isShowanswer":true})";
    // Zero questions against an absent length: reading the absent value as 0 would make the two
    // equal and wrongly give mode 1.
    QTest::newRow("exam length absent never equals")
        << 0 << OptInt() << ExamSetting{} << qint64(0) << "0-0"
        << R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false})";
}

void TestInitExam::start()
{
    QFETCH(int, questions);
    QFETCH(OptInt, examLength);
    QFETCH(ExamSetting, setting);
    QFETCH(qint64, testMode);
    QFETCH(QString, testRange);
    QFETCH(QString, settingText);
    TestEnvironment env;
    InitExam run;
    run.ready(std::nullopt, makeRow(examLength));
    // A position left from before must not survive, since start begins at 0.
    run.currentQuestion = 9;
    const Exam exam = makeExam(questions);

    // The start time is taken from the clock inside start, so it can only be checked against
    // readings made just before and after.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    run.start(exam, setting);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // An absent optional compares as less than any number, so a missing time fails the first half
    // of the test.
    QVERIFY(run.examHistory.exam_test_datetime >= before && run.examHistory.exam_test_datetime <= after);
    QCOMPARE(run.examSetting, setting);
    QCOMPARE(run.exam.Questions, exam.Questions); // the same question objects
    QCOMPARE(run.isStart, true);
    QCOMPARE(run.currentQuestion, 0);
    // The elapsed time must be present and zero, not absent.
    QCOMPARE(run.examHistory.elapsed_sec, OptInt(0));
    QCOMPARE(run.examHistory.exam_count, OptInt(questions));
    QCOMPARE(run.examHistory.exam_setting, settingText);
    QCOMPARE(run.examHistory.test_mode, testMode);
    QCOMPARE(run.examHistory.test_range, testRange);
    // Stamped only when saved.
    QVERIFY(!run.examHistory.not_finish);
    // The row had a unique code, but start doesn't pass it on. setExamhistory fills it in from the
    // exam.
    QVERIFY(!run.examHistory.exam_uniquecode);
}

void TestInitExam::startEncodesRunExam()
{
    TestEnvironment env;
    InitExam run;
    run.ready(std::nullopt, makeRow(3));
    // Copied before start, because the record's own field is about to be replaced.
    const QString imported = run.examHistory.full_exam.value();
    run.start(makeExam(3), ExamSetting{false, 1, 3, false});
    // The encoding finishes after start has returned. This keeps the event loop running until the
    // text changes or the time limit is reached.
    QTRY_VERIFY(run.examHistory.full_exam != imported);
    // Questions are shared pointers, and the decoded ones are new objects, so the exams are
    // compared through their JSON.
    QCOMPARE(decode(run.examHistory.full_exam.value()).toJson(), makeExam(3).toJson());
}

// An encoding belongs to the start that launched it. If init comes in between, its result must be
// thrown away, or the record of a later run would hold the wrong questions.
void TestInitExam::staleStartEncodingIsDropped()
{
    TestEnvironment env;
    InitExam run;
    run.ready(std::nullopt, makeRow(3));
    run.start(makeExam(3), ExamSetting{});
    // Called at once, without returning to the event loop, so the encoding of the three-question
    // exam can't have been delivered yet.
    run.init();
    run.ready(std::nullopt, makeRow(3));

    // A later run of the same state: its own encoding lands, the first one never does.
    run.start(makeExam(1), ExamSetting{});
    QTRY_VERIFY(run.examHistory.full_exam != QStringLiteral("imported exam text"));
    // That something never arrives can only be checked by waiting. The pause gives the first
    // encoding time to land late and overwrite the second.
    QTest::qWait(200);
    // One question belongs to the second start. Three would mean that the stale result got
    // through.
    QCOMPARE(decode(run.examHistory.full_exam.value()).Questions.size(), 1);

    run.start(makeExam(2), ExamSetting{});
    run.init();
    QTest::qWait(200);
    // init left the field absent, and no later start follows here, so a value could only come from
    // the dropped encoding.
    QVERIFY(!run.examHistory.full_exam);
}

// Continuing differs from start in what it leaves alone: the position of 25 (40 - 15) worked out
// by ready, and the whole record with its id and counts.
void TestInitExam::continueStartKeepsPosition()
{
    InitExam run;
    ExamHistory record;
    record.id = 4;
    record.not_finish = 1;
    record.exam_count = 40;
    record.incomplete_count = 15;
    run.ready(record, std::nullopt);

    const Exam stored = makeExam(40);
    const ExamSetting setting{true, 1, 40, true};
    run.continueStart(stored, setting);
    QCOMPARE(run.isStart, true);
    QCOMPARE(run.examSetting, setting);
    QCOMPARE(run.exam.Questions, stored.Questions);
    QCOMPARE(run.currentQuestion, 25);
    QCOMPARE(run.isModify, true);
    // A start would have written a new time, count and setting text into the record. Continuing
    // must leave it exactly as it was loaded.
    QCOMPARE(run.examHistory, record);
}

// Damaged counts must not lead to an index outside the question list, so the position is held
// between 0 and the last question.
void TestInitExam::continueStartClampsDamagedPosition()
{
    InitExam run;
    ExamHistory record;
    record.not_finish = 1;
    record.exam_count = 40;
    record.incomplete_count = 45; // more than the run has
    run.ready(record, std::nullopt);
    run.continueStart(makeExam(40), ExamSetting{});
    // 40 - 45 is -5, which is raised to 0.
    QCOMPARE(run.currentQuestion, 0);

    record.exam_count = 60;
    record.incomplete_count = 1;
    run.ready(record, std::nullopt);
    run.continueStart(makeExam(40), ExamSetting{});
    // 60 - 1 is 59, but the exam loaded has only 40 questions, so the position is lowered to 39,
    // its last index.
    QCOMPARE(run.currentQuestion, 39);
}

// Fills the record from the exam before it is stored. What belongs to the run itself, its start
// time and elapsed seconds, has to be set beforehand and is kept.
void TestInitExam::setExamhistory()
{
    InitExam run;
    run.examHistory.exam_test_datetime = 1700000000000;
    run.examHistory.elapsed_sec = 600;
    const Exam exam = makeExam(4);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    run.setExamhistory(exam);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const ExamHistory &record = run.examHistory;
    QCOMPARE(record.exam_uniquecode, QStringLiteral("EX-100"));
    // Derived from the exam's unique code and the start time set above. It is the same value as in
    // the "both present" row of testUniqueCode_data.
    QCOMPARE(record.exam_test_uniquecode, QStringLiteral("2c3ecb6729b53d1ec7d7d4431c2d8abb"));
    QCOMPARE(record.exam_code, QStringLiteral("EX-100"));
    QCOMPARE(record.exam_version, QStringLiteral("2.1"));
    QCOMPARE(record.exam_title, QStringLiteral("Networking basics"));
    QCOMPARE(record.passing_score, OptInt(0));
    QCOMPARE(record.candidate_score, OptInt(0));
    // The run is marked as unfinished at this point.
    QCOMPARE(record.not_finish, OptInt(1));
    QCOMPARE(record.full_exam_is_saved, OptInt(0));
    QCOMPARE(record.full_exam_answer, QStringLiteral(""));
    // Qt treats a null and an empty QString as equal, so the comparison above can't tell them
    // apart. The answer text has to be empty but not null.
    QVERIFY(!record.full_exam_answer->isNull());
    QCOMPARE(record.marked_count, OptInt(0));
    QCOMPARE(record.exam_count, OptInt(4));
    // The import date is stamped with the current time on this call, not taken from the exam.
    QVERIFY(record.exam_import_date >= before && record.exam_import_date <= after);
    QCOMPARE(record.elapsed_sec, OptInt(600));
}

// The expected hashes are fixed values: with a different way of joining or encoding the inputs,
// the same run would get another exam_test_uniquecode than the one already stored with it.
void TestInitExam::testUniqueCode_data()
{
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<OptInt>("datetime");
    QTest::addColumn<QString>("md5");
    QTest::newRow("both present") << std::optional<QString>("EX-100") << OptInt(1700000000000)
                                  << "2c3ecb6729b53d1ec7d7d4431c2d8abb";
    // Absent inputs still give a definite hash instead of an error.
    QTest::newRow("both absent") << std::optional<QString>() << OptInt() << "85c133146cae84e01171f05be1b335b3";
    // Letters outside ASCII show that the code is hashed as UTF-8, so the result doesn't depend on
    // the system's locale.
    QTest::newRow("UTF-8 code") << std::optional<QString>(QStringLiteral("ÄÖ-Code")) << OptInt(5)
                                << "f9870834e6e154fea14f3ad84374cd24";
}

void TestInitExam::testUniqueCode()
{
    QFETCH(std::optional<QString>, code);
    QFETCH(OptInt, datetime);
    QFETCH(QString, md5);
    QCOMPARE(InitExam::testUniqueCode(code, datetime), md5);
}

// The service and Global::initExam are one state. A reset through the service keeps the library
// row, while Global::init drops the row too and leaves a blank run.
void TestInitExam::globalInitMakesFreshRun()
{
    TestEnvironment env;
    ExamSessionService::instance().ready({.examList = makeRow(3)});
    QCOMPARE(Global::initExam.isReady, true);
    QCOMPARE(Global::initExam.examTitle, QStringLiteral("EX-100 Test"));
    ExamSessionService::instance().reset();
    QCOMPARE(Global::initExam.isReady, false);
    QVERIFY(Global::initExam.examlist);

    // Made ready again so that Global::init has a filled run to clear.
    ExamSessionService::instance().ready({.examList = makeRow(3)});
    Global::init();
    QCOMPARE(Global::initExam.isReady, false);
    QVERIFY(!Global::initExam.examlist);
    QCOMPARE(Global::initExam.examHistory, ExamHistory{});
}

// The QCoreApplication behind this main supplies the event loop that QTRY_VERIFY and qWait need
// for the encodings to arrive.
QTEST_GUILESS_MAIN(TestInitExam)
#include "tst_initexam.moc"
