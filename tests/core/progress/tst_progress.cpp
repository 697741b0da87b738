// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/ProgressSeries.h"
#include "core/progress/ScoreTrend.h"
#include "core/progress/StudyFigures.h"
#include "core/scoring/PassRule.h"

#include <QtTest>

// Lets a whole StudyFigures be one cell of the studyFigures table, so that a row states all
// expected figures at once.
Q_DECLARE_METATYPE(StudyFigures)

namespace {

// A listed run as the history query gives it: `wrong` of `count` questions wrong.
ExamHistory run(qint64 id, const QString &uniqueCode, qint64 started, qint64 count, qint64 wrong,
                qint64 notFinish = 0)
{
    ExamHistory row;
    row.id = id;
    row.exam_uniquecode = uniqueCode;
    // The prefix keeps the exam code different from the unique code, so a series that mixed up
    // examKey and examCode would fail.
    row.exam_code = QStringLiteral("C-") + uniqueCode;
    row.exam_test_datetime = started;
    row.exam_count = count;
    row.incorrect_count = wrong;
    row.not_finish = notFinish;
    // Odd ids get mode 1 and even ids mode 0. The first test relies on this: run 3 must come out
    // as the entire exam and run 6 must not.
    row.test_mode = id % 2;
    row.elapsed_sec = 60 * id;
    return row;
}

// The pass flag comes from the report's rule, so a point with exactly 80 counts as passed here, as
// it does in the series built from rows.
ProgressPoint point(double score, qint64 seconds = 0)
{
    ProgressPoint p;
    p.score = score;
    p.passed = PassRule::reportPasses(score);
    p.elapsedSeconds = seconds;
    return p;
}

// Each point gets 100 seconds, so the expected total time in the figures is 100 times the number
// of scores.
QList<ProgressPoint> points(const QList<double> &scores)
{
    QList<ProgressPoint> result;
    for (double score : scores)
        result.append(point(score, 100));
    return result;
}

QList<qint64> idsOf(const QList<ProgressPoint> &points)
{
    QList<qint64> ids;
    for (const ProgressPoint &p : points)
        ids.append(p.id);
    return ids;
}

} // namespace

// Checks the path from listed runs to what the progress view shows: rows are grouped into series
// of points, and points are reduced to study figures, a trend direction and a sparkline. The later
// tests skip the rows and build their points directly from scores.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void seriesHoldFinishedRunsInTimeOrder()
    {
        // Newest first, as the listing reads them; one run paused, two started at the same moment.
        const QList<ExamHistory> rows = {
            run(6, "a", 5000, 40, 7),     // 82.5
            run(5, "a", 4000, 40, 40, 1), // paused: not drawn
            run(4, "b", 3000, 3, 1),      // 66.67
            run(3, "a", 1000, 40, 8),     // 80.0, passed by the report's rule
            run(2, "a", 1000, 0, 0),      // no questions: 0
            run(1, "b", 500, 10, 0),      // 100.0
        };
        // Series "a" leads because its latest finished run started at 5000, against 3000 for "b".
        const QList<ProgressSeries> series = ProgressSeries::fromRows(rows);
        QCOMPARE(series.size(), 2);
        QCOMPARE(series[0].examKey, QStringLiteral("a"));
        QCOMPARE(series[0].examCode, QStringLiteral("C-a"));
        // Points run from oldest to newest. Runs 2 and 3 both started at 1000 and are listed as 3,
        // 2, yet must come out as 2, 3; run 5 is paused and left out.
        QCOMPARE(idsOf(series[0].points), (QList<qint64>{2, 3, 6}));
        // A run with no questions scores 0 instead of dividing by its count.
        QCOMPARE(series[0].points[0].score, 0.0);
        QCOMPARE(series[0].points[1].score, 80.0);
        QVERIFY(series[0].points[1].passed);
        QCOMPARE(series[0].points[2].score, 82.5);
        QCOMPARE(series[0].points[2].startedMsecs, 5000);
        QCOMPARE(series[0].points[2].elapsedSeconds, 360);
        QVERIFY(!series[0].points[2].entireExam);
        QVERIFY(series[0].points[1].entireExam);
        QCOMPARE(idsOf(series[1].points), (QList<qint64>{1, 4}));
        QCOMPARE(series[1].points[1].score, 66.67);
        QVERIFY(!series[1].points[1].passed);

        // pointsOf applies the same filter and order but puts the runs of both exams into one
        // list.
        QCOMPARE(idsOf(ProgressSeries::pointsOf(rows)), (QList<qint64>{1, 2, 3, 4, 6}));
    }

    void seriesAreTheExamsPractisedMostRecently()
    {
        QList<ExamHistory> rows;
        // Exam e0 starts at 1000 and e9 at 10000; prepending keeps the newest run first, the order
        // the listing has.
        for (int exam = 0; exam < 10; ++exam)
            rows.prepend(run(exam + 1, QStringLiteral("e%1").arg(exam), 1000 * (exam + 1), 10, 1));
        rows.prepend(run(11, "e0", 20000, 10, 0)); // e0 practised again, last of all
        // If this run counted, e9 would come before e0, since 21000 is later than 20000.
        rows.prepend(run(12, "e9", 21000, 10, 10, 1)); // a paused run does not count
        const QList<ProgressSeries> series = ProgressSeries::fromRows(rows);
        QCOMPARE(series.size(), ProgressSeries::maxSeries);
        QStringList keys;
        for (const ProgressSeries &one : series)
            keys.append(one.examKey);
        // Eight of the ten exams remain. e1 and e2 were practised longest ago and drop out, while
        // e0 is saved by its second run.
        QCOMPARE(keys, (QStringList{"e0", "e9", "e8", "e7", "e6", "e5", "e4", "e3"}));
        QCOMPARE(series[0].points.size(), 2);

        // A run without a unique code is grouped by its exam code.
        ExamHistory loose = run(1, QString(), 1, 10, 0);
        loose.exam_code = QStringLiteral("X-1");
        QCOMPARE(ProgressSeries::fromRows({loose}).first().examKey, QStringLiteral("X-1"));
        // An exam whose runs are all paused gives no series at all, rather than one without
        // points.
        QVERIFY(ProgressSeries::fromRows({run(1, "a", 1, 10, 0, 1)}).isEmpty());
    }

    // A row expects, in order: number of runs, last score, best score, mean of the last five
    // scores, total seconds, and whether the last three runs all passed.
    void studyFigures_data()
    {
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<StudyFigures>("expected");
        QTest::newRow("no runs") << QList<double>{} << StudyFigures{};
        // One passed run is not enough for the final flag, which needs three.
        QTest::newRow("one") << QList<double>{85.0} << StudyFigures{1, 85.0, 85.0, 85.0, 100, false};
        QTest::newRow("all passed") << QList<double>{80.0, 92.5, 85.0}
                                    << StudyFigures{3, 85.0, 92.5, 85.83, 300, true};
        // The mean leaves out the first score: (95 + 100 + 70 + 85 + 90) / 5 = 88. The 70 is among
        // the last three, so the flag is false.
        QTest::newRow("last three mixed") << QList<double>{90.0, 95.0, 100.0, 70.0, 85.0, 90.0}
                                          << StudyFigures{6, 90.0, 100.0, 88.0, 600, false};
        // The mean is (20 + 81 + 82 + 83 + 84) / 5 = 70. The early failures lower it but do not
        // touch the flag.
        QTest::newRow("passed after failing") << QList<double>{10.0, 20.0, 81.0, 82.0, 83.0, 84.0}
                                              << StudyFigures{6, 84.0, 84.0, 70.0, 600, true};
    }

    void studyFigures()
    {
        QFETCH(QList<double>, scores);
        QFETCH(StudyFigures, expected);
        QCOMPARE(StudyFigures::of(points(scores)), expected);
    }

    void trend_data()
    {
        QTest::addColumn<QList<double>>("scores");
        // The direction travels as an int, so the enum needs no metatype of its own.
        QTest::addColumn<int>("direction");
        QTest::newRow("none") << QList<double>{} << int(ScoreTrend::Direction::Steady);
        QTest::newRow("one") << QList<double>{70.0} << int(ScoreTrend::Direction::Steady);
        QTest::newRow("up") << QList<double>{60.0, 70.0, 85.0} << int(ScoreTrend::Direction::Rising);
        QTest::newRow("down") << QList<double>{90.0, 80.0, 60.0} << int(ScoreTrend::Direction::Falling);
        // Differences of a tenth of a point must not be read as a movement.
        QTest::newRow("flat") << QList<double>{80.0, 80.1, 79.9, 80.0} << int(ScoreTrend::Direction::Steady);
        // Ten scores of 100 followed by 40 to 59 would fall if taken as a whole; the last twenty
        // alone rise by one point each.
        QList<double> oldHighThenRising(10, 100.0);
        for (int i = 0; i < 20; ++i)
            oldHighThenRising.append(40.0 + i);
        QTest::newRow("only the last twenty count") << oldHighThenRising << int(ScoreTrend::Direction::Rising);
    }

    void trend()
    {
        QFETCH(QList<double>, scores);
        QFETCH(int, direction);
        QCOMPARE(int(ScoreTrend::direction(points(scores))), direction);
    }

    void sparklineAndWords()
    {
        // Each of the eight bars covers 12.5 points and a boundary belongs to the upper bar: 12.49
        // is still the first, 12.5 the second. 100 / 12.5 gives 8, one past the last index, so it
        // has to stay on the top bar.
        QCOMPARE(ScoreTrend::sparkline({0.0, 12.49, 12.5, 50.0, 87.49, 87.5, 100.0}), QStringLiteral("▁▁▂▅▇██"));
        QList<double> many;
        for (int i = 0; i < 25; ++i)
            many.append(i);
        QList<ProgressPoint> all = points(many);
        QCOMPARE(ScoreTrend::lastScores(all).size(), ScoreTrend::window);
        // Of the scores 0 to 24 the last twenty start at 5, which also fixes the window at 20.
        QCOMPARE(ScoreTrend::lastScores(all).first(), 5.0);
        QCOMPARE(ScoreTrend::word(ScoreTrend::Direction::Rising), QStringLiteral("rising"));
        QCOMPARE(ScoreTrend::word(ScoreTrend::Direction::Falling), QStringLiteral("falling"));
        QCOMPARE(ScoreTrend::word(ScoreTrend::Direction::Steady), QStringLiteral("steady"));
    }
};

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
