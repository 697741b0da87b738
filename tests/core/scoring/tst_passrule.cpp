// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/PassRule.h"

#include <QtTest>

// The report passes 80 or more; the lists colour green only above 80.
class TestPassRule : public QObject
{
    Q_OBJECT

private slots:
    // Scores next to the limit on both sides, 79.99 and 80.01, show that the two rules part at
    // exactly 80 and nowhere near it.
    void verdicts_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("lists");
        QTest::newRow("0") << 0.0 << false << false;
        QTest::newRow("79.99") << 79.99 << false << false;
        QTest::newRow("80: the report passes, the lists do not") << 80.0 << true << false;
        QTest::newRow("80.01") << 80.01 << true << true;
        QTest::newRow("100") << 100.0 << true << true;
    }

    // Both rules judge the same score in one row, so moving either limit or swapping >= and >
    // breaks a row here.
    void verdicts()
    {
        QFETCH(double, score);
        QFETCH(bool, report);
        QFETCH(bool, lists);
        QCOMPARE(PassRule::reportPasses(score), report);
        QCOMPARE(PassRule::listPasses(score), lists);
    }
};

QTEST_GUILESS_MAIN(TestPassRule)
#include "tst_passrule.moc"
