// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ReadableColumn.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

class TestReadableColumn : public QObject
{
    Q_OBJECT

private slots:
    void marginsForAWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QMargins>("own");
        QTest::addColumn<QMargins>("expected");
        QTest::newRow("narrow: its own") << 800 << QMargins(40, 30, 40, 30) << QMargins(40, 30, 40, 30);
        QTest::newRow("at the threshold: its own") << 1100 << QMargins(40, 30, 40, 30) << QMargins(40, 30, 40, 30);
        QTest::newRow("just wider: own margins still larger") << 1101 << QMargins(80, 0, 80, 0) << QMargins(80, 0, 80, 0);
        QTest::newRow("wide") << 1280 << QMargins(40, 30, 40, 30) << QMargins(160, 30, 160, 30);
        QTest::newRow("wide, odd width") << 1281 << QMargins(0, 0, 0, 0) << QMargins(160, 0, 161, 0);
        QTest::newRow("very wide") << 2560 << QMargins(50, 0, 50, 30) << QMargins(800, 0, 800, 30);
    }

    void marginsForAWidth()
    {
        QFETCH(int, width);
        QFETCH(QMargins, own);
        QFETCH(QMargins, expected);
        QCOMPARE(ReadableColumn::marginsFor(width, own), expected);
    }

    // The content of a kept widget is a centred column once the widget is wide, and takes the
    // whole width again when it narrows; both at once, not on a later pass of the event loop
    // (which would lay the content out and paint it twice).
    void contentFollowsTheWidth()
    {
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(40, 30, 40, 30);
        auto *text = new QLabel(QStringLiteral("A long question"), &page);
        column->addWidget(text);
        ReadableColumn::keep(&page);
        page.resize(1600, 600);
        page.show();
        QCOMPARE(text->width(), ReadableColumn::column);
        QCOMPARE(text->x(), (1600 - ReadableColumn::column) / 2);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.resize(1000, 600);
        QCOMPARE(text->width(), 1000 - 80);
        QCOMPARE(text->x(), 40);
        page.resize(1400, 600);
        QCOMPARE(text->width(), ReadableColumn::column);
    }
};

QTEST_MAIN(TestReadableColumn)
#include "tst_readablecolumn.moc"
