// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/InteractiveImageLayout.h"

#include <QtTest>

#include <limits>
#include <optional>

using OptInt = std::optional<qint64>;

// Checks how a picture is fitted into a row and where a hot area then lies on the shown picture.
// layout_data() hands its rows to layout(), which calls computeInteractiveImageLayout() and
// compares the shown size and the scale. areaPlace() goes on from there and checks that place()
// applies that scale to the position and the size of an area.
Q_DECLARE_METATYPE(OptInt)

// The geometry that maps image pixels to shown pixels, and the colours of the hot areas.
class TestInteractiveImageLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void areaPlace();
};

void TestInteractiveImageLayout::layout_data()
{
    // Values are streamed into a row in this column order and must be doubles. Height stands
    // before width, as in the arguments of computeInteractiveImageLayout().
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("imageHeight");
    QTest::addColumn<double>("imageWidth");
    QTest::addColumn<double>("shownWidth");
    QTest::addColumn<double>("shownHeight");
    QTest::addColumn<double>("scale");

    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 500 / 800 gives the scale 0.625, and 600 * 0.625 gives the height 375.
    QTest::newRow("reduced to 500") << 500.0 << 600.0 << 800.0 << 500.0 << 375.0 << 0.625;
    QTest::newRow("never enlarged in 1000") << 1000.0 << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    QTest::newRow("exact width") << 800.0 << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    // A row width that is infinite, not a number, zero or negative sets no limit: the picture
    // keeps its own size at scale 1.
    QTest::newRow("unbounded row") << infinity << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    QTest::newRow("row width not a number") << nan << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    QTest::newRow("row without width") << 0.0 << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    QTest::newRow("negative row width") << -20.0 << 600.0 << 800.0 << 800.0 << 600.0 << 1.0;
    // A picture without a usable size is shown as 0 x 0, yet its scale stays 1 and not 0 or NaN.
    QTest::newRow("zero image width") << 500.0 << 600.0 << 0.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("zero image height") << 500.0 << 0.0 << 800.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("negative image size") << 500.0 << -600.0 << -800.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("image size not a number") << 500.0 << nan << 800.0 << 0.0 << 0.0 << 1.0;
}

void TestInteractiveImageLayout::layout()
{
    QFETCH(double, available);
    QFETCH(double, imageHeight);
    QFETCH(double, imageWidth);
    QFETCH(double, shownWidth);
    QFETCH(double, shownHeight);
    QFETCH(double, scale);

    const InteractiveImageLayout result = computeInteractiveImageLayout(available, imageHeight, imageWidth);
    // QCOMPARE allows doubles a tiny relative difference, but an expected 0 is met by exactly 0.
    QCOMPARE(result.shownWidth, shownWidth);
    QCOMPARE(result.shownHeight, shownHeight);
    QCOMPARE(result.scale, scale);
}

void TestInteractiveImageLayout::areaPlace()
{
    Coordinate area;
    area.PlaceX = 100;
    area.PlaceY = 200;
    area.SizeWidth = 80;
    area.SizeHeight = 40;
    // At scale 0.625 the corner (100, 200) moves to (62.5, 125) and 80 x 40 shrinks to 50 x 25.
    QCOMPARE(computeInteractiveImageLayout(500, 600, 800).place(area), QRectF(62.5, 125, 50, 25));
    QCOMPARE(computeInteractiveImageLayout(1000, 600, 800).place(area), QRectF(100, 200, 80, 40));
    QCOMPARE(computeInteractiveImageLayout(500, 600, 800).place(Coordinate()), QRectF(0, 0, 0, 0));
}

QTEST_APPLESS_MAIN(TestInteractiveImageLayout)
#include "tst_interactiveimagelayout.moc"
