// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"

#include "core/l10n/S.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/SlidableRowDelegate.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

namespace {

// Rows of 60 pixels with one button, 40 by 40, at the right end.
class TestDelegate : public SlidableRowDelegate
{
public:
    using SlidableRowDelegate::SlidableRowDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {100, 70}; }
    QList<Button> buttons(const QRect &content, const QModelIndex &) const override
    {
        // The 7 is the button's id, which comes back as the second argument of buttonClicked. With
        // content 400 wide starting at 0, right() is 399, so the button covers x 359 to 398.
        return {{7, QRect(content.right() - 40, content.top() + 10, 40, 40)}};
    }

protected:
    void paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &,
                      const QModelIndex &index) const override
    {
        // The text ends 48 pixels before the right edge and the button starts 40 before it, which
        // leaves a gap of 8.
        drawLine(painter, content.adjusted(8, 0, -48, 0), index.data().toString(), 16, 500, Qt::black);
    }
};

// A shown list with row 0 current, built anew for each test so that no open row or scroll position
// carries over. The model is declared before the view and therefore outlives it; the delegate
// belongs to the view.
struct Fixture
{
    QStringListModel model;
    SlidableListView view;

    Fixture()
    {
        QStringList rows;
        // Forty rows of 70 pixels need 2800, far more than the 300 of the view, so there is room
        // to scroll.
        for (int i = 0; i < 40; ++i)
            rows.append(QStringLiteral("row %1").arg(i));
        model.setStringList(rows);
        view.setModel(&model);
        view.setItemDelegate(new TestDelegate(&view));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        // The arrow, Delete and Enter keys are sent without naming a row, so a current row has to
        // be set.
        view.setCurrentIndex(model.index(0, 0));
    }
    // The distance at which an open row rests. It uses integer division on the viewport's width,
    // not the view's, as a scroll bar may take part of the latter.
    int half() const { return view.viewport()->width() / 2; }
    int offset(int row = 0) const { return view.slideOffset(model.index(row, 0)); }
};

} // namespace

class TestSlidableListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    // In a viewport 380 wide a quarter is 95 and half is 190. A share of 0.4 drags 152 and opens
    // the row, 0.15 drags about 57 and lets it fall back, and 0.9 drags about 342 but stops at
    // 190.
    void dragOpensOrFallsShut_data()
    {
        QTest::addColumn<double>("share"); // of the row's width dragged, negative to the left
        QTest::addColumn<int>("side");     // -1 open on the right, 1 on the left, 0 shut
        QTest::newRow("to the left past a quarter") << -0.4 << -1;
        QTest::newRow("to the right past a quarter") << 0.4 << 1;
        QTest::newRow("short drag falls shut") << -0.15 << 0;
        QTest::newRow("beyond half stays at half") << -0.9 << -1;
    }

    void dragOpensOrFallsShut()
    {
        QFETCH(double, share);
        QFETCH(int, side);
        Fixture f;
        RecordFixtures::dragRow(&f.view, 0, int(share * f.view.viewport()->width()));
        QTRY_VERIFY(!f.view.isAnimating());
        // The side doubles as the sign: -1 expects minus half the width, 1 plus half, and 0 no
        // offset at all.
        QCOMPARE(f.offset(), side * f.half());
        QCOMPARE(f.view.openRow().isValid(), side != 0);
        if (side != 0)
            QCOMPARE(f.view.actionRect(f.model.index(0, 0)).width(), f.half());
    }

    // Deletion can be asked for by the action behind an open row, by the Delete key and from the
    // row's menu. One spy counts them all, and each step uses another row, so a request for the
    // wrong row would be seen.
    void actionAndKeysRequestTheDeletion()
    {
        Fixture f;
        QSignalSpy deletes(&f.view, &SlidableListView::deleteRequested);
        f.view.openRowAt(f.model.index(2, 0), 1);
        QTRY_VERIFY(!f.view.isAnimating());
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, RecordFixtures::actionCentre(&f.view));
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.at(0).at(0).value<QModelIndex>().row(), 2);
        QTRY_COMPARE(f.offset(2), 0); // closes as it asks

        f.view.setCurrentIndex(f.model.index(3, 0));
        QTest::keyClick(&f.view, Qt::Key_Delete);
        QCOMPARE(deletes.size(), 2);
        QCOMPARE(deletes.at(1).at(0).value<QModelIndex>().row(), 3);

        QMenu *menu = f.view.openRowMenu(f.model.index(4, 0), QPoint(10, 10));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Delete"));
        // The action is triggered directly, without a click in the menu, so the menu is closed by
        // hand afterwards.
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(deletes.size(), 3);
        QCOMPARE(deletes.at(2).at(0).value<QModelIndex>().row(), 4);
    }

    void arrowsOpenAndEscapeCloses()
    {
        Fixture f;
        QTest::keyClick(&f.view, Qt::Key_Left);
        QTRY_COMPARE(f.offset(), -f.half());
        // On a row that is open, the opposite arrow only shuts it. Reaching the other side takes a
        // second press, so the offset goes from minus half to 0 and then to plus half.
        QTest::keyClick(&f.view, Qt::Key_Right);
        QTRY_COMPARE(f.offset(), 0);
        QTest::keyClick(&f.view, Qt::Key_Right);
        QTRY_COMPARE(f.offset(), f.half());
        QTest::keyClick(&f.view, Qt::Key_Escape);
        QTRY_VERIFY(!f.view.openRow().isValid());
    }

    void buttonsByClickAndEnter()
    {
        Fixture f;
        QSignalSpy clicks(&f.view, &SlidableListView::buttonClicked);
        RecordFixtures::clickRowButton(&f.view, 1);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(clicks.at(0).at(1).toInt(), 7);
        // No row is made current between the click and this key, so Enter has to work on the row
        // the click left current.
        QTest::keyClick(&f.view, Qt::Key_Return);
        QCOMPARE(clicks.size(), 2);
        // Beside the button the row does nothing.
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.view.visualRect(f.model.index(1, 0)).center() - QPoint(100, 0));
        QCOMPARE(clicks.size(), 2);
    }

    void aPressElsewhereOrAScrollOnlyCloses()
    {
        Fixture f;
        QSignalSpy clicks(&f.view, &SlidableListView::buttonClicked);
        f.view.openRowAt(f.model.index(0, 0), -1);
        QTRY_VERIFY(!f.view.isAnimating());
        // The click lands on a real button in another row, yet while a row is open it is used up
        // by closing that row and no buttonClicked follows.
        RecordFixtures::clickRowButton(&f.view, 2);
        QCOMPARE(clicks.size(), 0);
        QTRY_VERIFY(!f.view.openRow().isValid());

        f.view.openRowAt(f.model.index(1, 0), 1);
        QTRY_VERIFY(!f.view.isAnimating());
        // Moving the scroll bar by its value involves no mouse or key event, so the closing must
        // follow from the scrolling itself.
        f.view.verticalScrollBar()->setValue(f.view.verticalScrollBar()->value() + 30);
        QTRY_VERIFY(!f.view.openRow().isValid());
        QCOMPARE(f.offset(1), 0);
    }
};

QTEST_MAIN(TestSlidableListView)
#include "tst_slidablelistview.moc"
