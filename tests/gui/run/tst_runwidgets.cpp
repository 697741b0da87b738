// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RangeSliderHandle.h"
#include "gui/widgets/ToggleSwitch.h"
#include "support/AccessibilityCheck.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QtTest>

// The two-handle range slider and the switch, from the keyboard, the mouse and a screen reader.
class TestRunWidgets : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void handlesNeverCross();
    void mouseMovesTheNearerHandle();
    void singleValueSlider();
    void screenReaderSeesTwoSliders();
    void switchToggles();
};

void TestRunWidgets::keys_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lowerValue");
    QTest::addColumn<int>("upperValue");
    // The slider starts at 10 - 30 of 1 - 40.
    QTest::newRow("lower, right") << true << int(Qt::Key_Right) << 11 << 30;
    QTest::newRow("lower, up") << true << int(Qt::Key_Up) << 11 << 30;
    QTest::newRow("lower, left") << true << int(Qt::Key_Left) << 9 << 30;
    QTest::newRow("lower, page up") << true << int(Qt::Key_PageUp) << 13 << 30;
    QTest::newRow("lower, home") << true << int(Qt::Key_Home) << 1 << 30;
    // End aims at 40, but the lower handle may go no further than the upper one at 30. Both may
    // stand on the same value.
    QTest::newRow("lower, end stops at the upper") << true << int(Qt::Key_End) << 30 << 30;
    QTest::newRow("upper, left") << false << int(Qt::Key_Left) << 10 << 29;
    QTest::newRow("upper, page down") << false << int(Qt::Key_PageDown) << 10 << 27;
    QTest::newRow("upper, end") << false << int(Qt::Key_End) << 10 << 40;
    QTest::newRow("upper, home stops at the lower") << false << int(Qt::Key_Home) << 10 << 10;
}

void TestRunWidgets::keys()
{
    QFETCH(bool, lower);
    QFETCH(int, key);
    QFETCH(int, lowerValue);
    QFETCH(int, upperValue);
    RangeSlider slider(1, 40);
    slider.setValues(10, 30);
    // The spy is made after setValues(), so it counts only what the key causes. Every row of the
    // table changes one value, hence one signal.
    QSignalSpy changed(&slider, &RangeSlider::valuesChanged);
    QTest::keyClick(lower ? slider.lowerHandle() : slider.upperHandle(), Qt::Key(key));
    QCOMPARE(slider.lowerValue(), lowerValue);
    QCOMPARE(slider.upperValue(), upperValue);
    QCOMPARE(changed.count(), 1);
}

void TestRunWidgets::handlesNeverCross()
{
    RangeSlider slider(1, 40);
    // The pair is put in order before it is stored: 30 and 5 become 5 and 30.
    slider.setValues(30, 5); // given the wrong way round
    QCOMPARE(slider.lowerValue(), 5);
    QCOMPARE(slider.upperValue(), 30);
    // Values outside the range are cut to its ends: -4 becomes 1 and 99 becomes 40.
    slider.setValues(-4, 99);
    QCOMPARE(slider.lowerValue(), 1);
    QCOMPARE(slider.upperValue(), 40);
    // The flag picks the lower handle. 50 is limited by the upper handle at 40, so both end on 40
    // instead of changing places.
    slider.setHandleValue(true, 50);
    QCOMPARE(slider.lowerValue(), 40);
    QCOMPARE(slider.upperValue(), 40);
}

void TestRunWidgets::mouseMovesTheNearerHandle()
{
    RangeSlider slider(1, 40);
    slider.resize(448, slider.sizeHint().height());
    slider.show();
    // The positions used below depend on the final size, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    const int y = slider.lowerHandle()->geometry().center().y();
    // Value 8 is 7 steps from the lower handle at 1 and 32 steps from the upper one at 40, so the
    // lower handle moves.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(slider.positionOf(8), y));
    QCOMPARE(slider.lowerValue(), 8);
    QCOMPARE(slider.upperValue(), 40);
    // Now 33 is 25 steps from the lower handle at 8 and 7 from the upper at 40. The handle that
    // moves also takes the focus.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(slider.positionOf(33), y));
    QCOMPARE(slider.upperValue(), 33);
    QVERIFY(slider.upperHandle()->hasFocus());

    // Dragging the lower handle past the upper one stops at it.
    RangeSliderHandle *handle = slider.lowerHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    // The event is built by hand because it must report the left button as held, which
    // QTest::mouseMove offers no parameter for. The target is converted from slider to handle
    // coordinates.
    QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFrom(&slider, QPoint(slider.positionOf(38), y))),
                     handle->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // The drag aimed at 38, but the upper handle stands at 33.
    QCOMPARE(slider.lowerValue(), 33);
}

void TestRunWidgets::singleValueSlider()
{
    RangeSlider slider(1, 1);
    QCOMPARE(slider.lowerValue(), 1);
    QCOMPARE(slider.upperValue(), 1);
    // With a range of one value neither key has anywhere to go, and both ends must stay at 1.
    QTest::keyClick(slider.upperHandle(), Qt::Key_Right);
    QTest::keyClick(slider.lowerHandle(), Qt::Key_Left);
    QCOMPARE(slider.lowerValue(), 1);
    QCOMPARE(slider.upperValue(), 1);
}

void TestRunWidgets::screenReaderSeesTwoSliders()
{
    RangeSlider slider(1, 40);
    slider.setValues(5, 20);
    slider.lowerHandle()->setAccessibleName(QStringLiteral("First question"));
    slider.upperHandle()->setAccessibleName(QStringLiteral("Last question"));
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QVERIFY_ACCESSIBLE_NAMES(&slider);

    QAccessibleInterface *upper = QAccessible::queryAccessibleInterface(slider.upperHandle());
    QVERIFY(upper);
    QCOMPARE(upper->role(), QAccessible::Slider);
    QCOMPARE(upper->text(QAccessible::Value), QStringLiteral("20"));
    QAccessibleValueInterface *value = upper->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->maximumValue().toInt(), 40);
    // A value set by a screen reader meets the same limits as the keys and the mouse: 25 lies
    // between 5 and 40 and is taken, while 2 below ends at 5.
    value->setCurrentValue(25);
    QCOMPARE(slider.upperValue(), 25);
    value->setCurrentValue(2); // not below the first handle
    QCOMPARE(slider.upperValue(), 5);
}

void TestRunWidgets::switchToggles()
{
    ToggleSwitch toggle;
    toggle.setAccessibleName(QStringLiteral("Random"));
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    // Two changes are expected, one from the key and one from the click, so neither input may
    // toggle twice.
    QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isChecked());
    QCOMPARE(toggled.count(), 2);
    // The switch presents itself as a check box, a role for which screen readers announce an on or
    // off state.
    QCOMPARE(QAccessible::queryAccessibleInterface(&toggle)->role(), QAccessible::CheckBox);
}

QTEST_MAIN(TestRunWidgets)
#include "tst_runwidgets.moc"
