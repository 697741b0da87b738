// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include <QSet>
#include <QtTest>

// Checks the letter labels that number choices: fixed rows pin the points where the label gains a
// letter or the last letter wraps, and a sweep over many indices checks that no two share a label.
class TestCommonRun : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void labelsStayDistinct();
};

void TestCommonRun::labels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::newRow("first") << 0 << "A";
    QTest::newRow("second") << 1 << "B";
    QTest::newRow("last letter") << 25 << "Z";
    QTest::newRow("27th choice") << 26 << "AA";
    QTest::newRow("28th choice") << 27 << "AB";
    QTest::newRow("52nd choice") << 51 << "AZ";
    QTest::newRow("53rd choice") << 52 << "BA";
    // 26 one-letter and 26 * 26 = 676 two-letter labels fill indices 0 to 701, so 702 is the first
    // with three letters.
    QTest::newRow("after ZZ") << 26 + 26 * 26 << "AAA";
    QTest::newRow("negative") << -1 << "";
}

void TestCommonRun::labels()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QCOMPARE(Common::getAlphabetBySort(index), label);
}

void TestCommonRun::labelsStayDistinct()
{
    QSet<QString> seen;
    // 1000 runs past index 702, so labels of one, two and three letters are compared with each
    // other.
    for (int i = 0; i < 1000; ++i)
        seen.insert(Common::getAlphabetBySort(i));
    QCOMPARE(seen.size(), 1000);
}

QTEST_GUILESS_MAIN(TestCommonRun)
#include "tst_commonrun.moc"
