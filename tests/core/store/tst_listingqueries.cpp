// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/SyncWait.h"
#include "core/store/DbHelper.h"
#include "core/store/ListingQueries.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {

// Checks which rows the list queries return, in what order, and that lists leave out the bulky
// exam text that queries by id deliver. Rows go in through DbHelper's shared instance and come
// back through ListingQueries, with SyncWait blocking until each result is there. A
// TestEnvironment therefore has to exist before the first addRun. The returned ids tie the rows
// read back to the runs added.
qint64 addRun(const QString &uniqueCode, qint64 notFinish)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.exam_code = QStringLiteral("C-") + uniqueCode;
    run.not_finish = notFinish;
    run.exam_count = 40;
    run.incomplete_count = 10;
    run.incorrect_count = 3;
    // All runs get the same time, so the expected newest-first order comes down to the order of
    // insertion.
    run.exam_test_datetime = 1709629620000;
    run.full_exam = QStringLiteral("QUJDRA==");
    run.exam_setting = QStringLiteral("{}");
    run.test_range = QStringLiteral("1-40");
    run.elapsed_sec = 754;
    run.test_mode = 1;
    return DbHelper::instance().insertExamHistory(run);
}

// A run without an id shows up as -1, so the comparison fails visibly instead of an empty optional
// being read.
QList<qint64> ids(const QList<ExamHistory> &runs)
{
    QList<qint64> result;
    for (const ExamHistory &run : runs)
        result.append(run.id.value_or(-1));
    return result;
}

} // namespace

class TestListingQueries : public QObject
{
    Q_OBJECT

private slots:
    void runRowsFilterAndOrder_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("expected"); // positions of the added runs, newest first
        // QString() is null, which the test turns into no filter at all.
        QTest::newRow("all") << int(ListingQueries::Runs::All) << QString() << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("paused") << int(ListingQueries::Runs::Paused) << QString() << QList<int>{3, 2, 0};
        QTest::newRow("paused of a") << int(ListingQueries::Runs::Paused) << "a" << QList<int>{2, 0};
        QTest::newRow("finished") << int(ListingQueries::Runs::Finished) << QString() << QList<int>{4, 1};
        QTest::newRow("finished of b") << int(ListingQueries::Runs::Finished) << "b" << QList<int>{4};
        // Here the code is empty but not null, so a filter is passed and must still match the runs
        // of both exams.
        QTest::newRow("empty code means all") << int(ListingQueries::Runs::Finished) << "" << QList<int>{4, 1};
    }

    void runRowsFilterAndOrder()
    {
        QFETCH(int, which);
        QFETCH(QString, code);
        QFETCH(QList<int>, expected);
        TestEnvironment env;
        // A braced list is evaluated from left to right, so position equals order of insertion: 0
        // to 2 belong to a, 3 and 4 to b. Runs 1 and 4 have not_finish 0, which gives {4, 1} for
        // the finished ones.
        const QList<qint64> added = {addRun("a", 1), addRun("a", 0), addRun("a", 1), addRun("b", 1), addRun("b", 0)};
        std::optional<QString> filter;
        if (!code.isNull())
            filter = code;
        // The enum travels through the test table as an int and is cast back here.
        const QList<ExamHistory> rows = SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs(which), filter));
        QList<qint64> wanted;
        for (int position : expected)
            wanted.append(added.at(position));
        QCOMPARE(ids(rows), wanted);
    }

    void listsLeaveTheStoredCopiesOut()
    {
        TestEnvironment env;
        const qint64 id = addRun("a", 1);
        const ExamHistory listed = SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs::All)).first();
        QCOMPARE(listed.exam_code, QStringLiteral("C-a"));
        QCOMPARE(listed.exam_count, 40);
        QCOMPARE(listed.incomplete_count, 10);
        QCOMPARE(listed.incorrect_count, 3);
        QCOMPARE(listed.not_finish, 1);
        QCOMPARE(listed.exam_test_datetime, 1709629620000);
        QCOMPARE(listed.elapsed_sec, 754);
        QCOMPARE(listed.test_mode, 1);
        // The optional has to be absent, not just empty, so a listed run cannot stand in for the
        // whole one.
        QVERIFY(!listed.full_exam);
        // The settings are small and tell a timed run's clock mark.
        QCOMPARE(listed.exam_setting, QStringLiteral("{}"));

        const std::optional<ExamHistory> whole = SyncWait::wait(ListingQueries::runById(id));
        QVERIFY(whole);
        QCOMPARE(whole->full_exam, QStringLiteral("QUJDRA=="));
        QCOMPARE(whole->test_range, QStringLiteral("1-40"));
        // Only one run is stored, so the next id is unknown; that gives an empty optional and no
        // exception.
        QVERIFY(!SyncWait::wait(ListingQueries::runById(id + 1)));

        ExamList exam;
        exam.exam_uniquecode = QStringLiteral("a");
        exam.exam_code = QStringLiteral("C-a");
        exam.exam_filename = QStringLiteral("/x/a.axo");
        exam.full_exam = QStringLiteral("QUJDRA==");
        exam.exam_length = 40;
        // The new id is put into the record so that the comparison with examById below covers
        // every field.
        exam.id = DbHelper::instance().insertExam(exam);
        const ExamList row = SyncWait::wait(ListingQueries::examRows()).first();
        QVERIFY(!row.full_exam);
        QCOMPARE(row.exam_filename, exam.exam_filename);
        QCOMPARE(row.exam_length, 40);
        QCOMPARE(SyncWait::wait(ListingQueries::examById(*exam.id)), std::optional<ExamList>(exam));
    }
};

QTEST_MAIN(TestListingQueries)
#include "tst_listingqueries.moc"
