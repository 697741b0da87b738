// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/AnswerPicture.h"
#include "core/authoring/HotAreaSet.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/RectCanvas.h"
#include "TestScreens.h"

#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QtTest>

namespace {

// A designer holding one hot-area question whose 600 x 300 answer picture is in the picture folder.
struct HotAreaFixture
{
    // Built together with the fixture, so a fixture belongs inside a test, where init has already
    // made the environment.
    DesignerWindow window{testSession()};
    // Belongs to the window, and stays null if the lookup at the end of the constructor finds
    // nothing.
    RectCanvas *canvas = nullptr;

    HotAreaFixture()
    {
        window.resize(1400, 1000);
        window.show();
        // A QVERIFY here would only leave the constructor and let the test run on, so a failed
        // wait is reported as a warning.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        window.findChild<QAction *>(QStringLiteral("addHotArea"))->trigger();
        DesignDocument &document = window.workspace().document();
        // QImage::save does not create folders, so this one has to exist first.
        QDir().mkpath(document.pictureFolder());
        QImage picture(600, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(QDir(document.pictureFolder()).filePath(QStringLiteral("regions.jpg")));
        // The size and file name entered here have to match the picture just saved, because areas
        // are stored in picture points.
        window.workspace().editQuestion(
            0,
            [](Questions &q) {
                ImagesItems &image = AnswerPicture::ensure(q);
                image.PictureName = QStringLiteral("regions.jpg");
                image.Width = 600;
                image.Height = 300;
                q.AskHtml = QStringLiteral("Pick<br/><img src=\"[HTTPPATH]regions.jpg\" />");
            },
            QString(), QStringLiteral("picture"));
        // Looked up last, once the question exists and has its picture.
        canvas = window.findChild<RectCanvas *>(QStringLiteral("hotAreaCanvas"));
    }

    // Reads from the document on each call, so the tests compare what was stored and not what the
    // canvas happens to show.
    HotAreaSet areas() { return HotAreaSet::read(window.workspace().document().question(0)); }

    // A canvas point for a picture point.
    QPoint at(int x, int y) const
    {
        // At a scale of 0.5 the picture point (570, 70) becomes (285, 35). The cast drops
        // fractions, so a position can come back slightly off.
        const double s = canvas->scale();
        return QPoint(int(x * s), int(y * s));
    }

    // Sends two moves, halfway and at the end, between press and release. What the drag does
    // depends on where it starts: empty picture, an area or a handle.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }
};

} // namespace

// Works the hot-area canvas by mouse, by keyboard and through the accessibility interface, then
// checks the areas stored in the question. Each test makes its own HotAreaFixture, so areas and
// undo steps do not carry over.
class TstHotAreaEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    void anAreaIsDrawnMovedAndTheMoveUndoneAsOneStep()
    {
        HotAreaFixture f;
        QVERIFY(f.canvas && f.canvas->isVisible());
        // Above 0.5, one canvas pixel covers less than two picture points, which is what the
        // tolerances of 2 and 3 below allow for.
        QVERIFY(f.canvas->scale() > 0.5);
        // Starts on an empty picture, so it draws: 30 to 570 and 20 to 70 give an area of about
        // 540 by 50.
        f.drag(f.at(30, 20), f.at(570, 70));
        QCOMPARE(f.areas().areas.size(), 1);
        const QRect drawn = f.areas().areas.first().rect;
        QVERIFY2(std::abs(drawn.x() - 30) <= 2 && std::abs(drawn.width() - 540) <= 3, qPrintable(QStringLiteral("%1 %2").arg(drawn.x()).arg(drawn.width())));
        QCOMPARE(f.canvas->current(), 0);

        // Earlier edits may already be on the stack, so only the growth is compared.
        const int steps = f.window.workspace().undoStack().count();
        // (100, 40) lies inside the drawn area, so this drag moves it 100 points down instead of
        // drawing another. Its several mouse events must make a single undo step.
        f.drag(f.at(100, 40), f.at(100, 140));
        QCOMPARE(f.window.workspace().undoStack().count(), steps + 1);
        const QRect moved = f.areas().areas.first().rect;
        QVERIFY(std::abs(moved.y() - (drawn.y() + 100)) <= 2);
        QCOMPARE(moved.size(), drawn.size());
        f.window.workspace().undoStack().undo();
        // Undo restores the stored rectangle itself, so no tolerance is needed here.
        QCOMPARE(f.areas().areas.first().rect, drawn);
    }

    void aCornerHandleResizes()
    {
        HotAreaFixture f;
        f.drag(f.at(100, 100), f.at(200, 150));
        const QRect drawn = f.areas().areas.first().rect;
        // QRect::bottomRight is left + width - 1, so the press falls on the last pixel of the area
        // and not beyond it.
        const QPoint corner = f.canvas->toWidget(drawn).bottomRight();
        // The 50 picture points are scaled to canvas pixels; the opposite corner has to stay where
        // it was.
        f.drag(corner, corner + QPoint(int(50 * f.canvas->scale()), 0));
        const QRect resized = f.areas().areas.first().rect;
        QCOMPARE(resized.topLeft(), drawn.topLeft());
        QVERIFY(std::abs(resized.width() - (drawn.width() + 50)) <= 2);
    }

    // Every step of the mouse can be done from the keyboard, and reads out as it goes.
    void theKeyboardDoesWhatTheMouseDoes()
    {
        HotAreaFixture f;
        f.canvas->setFocus();
        // Each Insert adds an area and makes it current, so after two of them the current index is
        // 1.
        QTest::keyClick(f.canvas, Qt::Key_Insert);
        QTest::keyClick(f.canvas, Qt::Key_Insert);
        QCOMPARE(f.areas().areas.size(), 2);
        QCOMPARE(f.canvas->current(), 1);
        // Qt reports Shift+Tab as Key_Backtab; it steps back from area 1 to area 0.
        QTest::keyClick(f.canvas, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.canvas->current(), 0);
        const QRect before = f.areas().areas.at(0).rect;
        QTest::keyClick(f.canvas, Qt::Key_Right);
        // A plain arrow moves by 1 point and Shift makes it 10, while Alt+Up takes 1 off the
        // height. Together the three keys turn (x, y) into (x + 1, y + 10).
        QTest::keyClick(f.canvas, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(f.canvas, Qt::Key_Up, Qt::AltModifier);
        const QRect after = f.areas().areas.at(0).rect;
        QCOMPARE(after.topLeft(), before.topLeft() + QPoint(1, 10));
        QCOMPARE(after.height(), before.height() - 1);
        // Alt+Up stayed with the canvas: the question did not move.
        QCOMPARE(f.window.workspace().document().questionCount(), 1);
        QTest::keyClick(f.canvas, Qt::Key_Space);
        QVERIFY(f.areas().areas.at(0).right);
        // Removes the area just marked right. The second one moves down to index 0, and it was
        // never marked.
        QTest::keyClick(f.canvas, Qt::Key_Delete);
        QCOMPARE(f.areas().areas.size(), 1);
        QVERIFY(!f.areas().areas.at(0).right);
    }

    void aScreenReaderSeesTheAreasAndCanToggleThem()
    {
        HotAreaFixture f;
        f.canvas->setFocus();
        QTest::keyClick(f.canvas, Qt::Key_Insert);
        f.window.workspace().editQuestion(
            0,
            [](Questions &q) {
                // The set is a copy of what the question holds, so the new rectangle only counts
                // once writeTo puts it back. Fixed numbers make the name read out below
                // predictable.
                HotAreaSet set = HotAreaSet::read(q);
                set.areas[0].rect = QRect(30, 20, 540, 50);
                set.writeTo(q);
            },
            QString(), QStringLiteral("place"));
        QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(f.canvas);
        QVERIFY(canvas);
        QCOMPARE(canvas->childCount(), 1);
        QAccessibleInterface *area = canvas->child(0);
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Area 1, wrong, 30, 20, 540 by 50"));
        // Toggles as assistive technology would, without mouse or keys, and the change has to
        // reach the document as well as the name.
        area->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.areas().areas.at(0).right);
        QCOMPARE(canvas->child(0)->text(QAccessible::Name), QStringLiteral("Area 1, right, 30, 20, 540 by 50"));
        QVERIFY_ACCESSIBLE_NAMES(&f.window);
    }

    void areasWithTheSameTopAreMendedInOneClick()
    {
        HotAreaFixture f;
        f.window.workspace().editQuestion(
            0,
            [](Questions &q) {
                HotAreaSet set;
                // Both tops are 50, though the areas lie side by side and do not overlap.
                set.areas = {{"a", QRect(10, 50, 100, 30), true}, {"b", QRect(300, 50, 100, 30), false}};
                set.writeTo(q);
            },
            QString(), QStringLiteral("place"));
        auto *fix = f.window.findChild<QPushButton *>(QStringLiteral("fixSharedTops"));
        QVERIFY(fix->isVisible());
        fix->click();
        // One point is enough to part them: 50 and 51. The button shows only while tops are
        // shared, so it has to be gone afterwards.
        QCOMPARE(f.areas().areas.at(1).rect.y(), 51);
        QVERIFY(f.areas().sharedTops().isEmpty());
        QVERIFY(!fix->isVisible());
        f.window.grab().save(QStringLiteral(QUIZMERE_BINARY_DIR "/designer-hot-areas.png"));
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

QTEST_MAIN(TstHotAreaEditor)
#include "tst_hotareaeditor.moc"
