// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/AnswerPicture.h"
#include "core/authoring/DesignChecks.h"
#include "core/authoring/DragDropSet.h"
#include "core/scoring/ExamScoringService.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/DragDropEditor.h"
#include "gui/designer/RectCanvas.h"
#include "TestScreens.h"

#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Drives the designer's drag-and-drop editor through its real widgets, which are looked up by
// object name, and judges each result by reading the question back from the document with
// DragDropSet::read. One test builds tiles and a board from text, gives a box another tile and
// scores the finished question; the other draws a box with the mouse and undoes it. Each test
// opens its own window, and init and cleanup renew the shared environment around it.
class TstDragDropEditor : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and cleanup after it, so the environment exists before a
    // test's local window and outlasts it.
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    // A new author's path: tiles from their text, a board drawn for them, each box given its
    // tile from a list; nothing typed in pixels, no picture made by hand.
    void tilesAndABoardAreDrawnFromTextAndScoreAsPaired()
    {
        DesignerWindow window(testSession());
        window.resize(1400, 1000);
        window.show();
        // setFocus only takes effect in an active window, so the wait has to come before any field
        // is used.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QAction *>(QStringLiteral("addDragAndDrop"))->trigger();
        auto *editor = window.findChild<DragDropEditor *>();
        auto *canvas = editor->canvas();
        // A reference, not a copy, so later calls to question(0) see what the widgets have
        // changed.
        DesignDocument &document = window.workspace().document();

        // No board yet: a board is drawn for one tile, then tiles are added with their text.
        window.findChild<QPushButton *>(QStringLiteral("makeBoard"))->click();
        QVERIFY(!canvas->pictureSize().isEmpty());
        window.findChild<QPushButton *>(QStringLiteral("addTile"))->click();
        window.findChild<QPushButton *>(QStringLiteral("addTile"))->click();
        auto *label = window.findChild<QLineEdit *>(QStringLiteral("tileLabel"));
        // Tiles are numbered before boxes: with two of each, 0 and 1 are the tiles, 2 and 3 the
        // boxes. The current number decides which tile the label field edits.
        canvas->setCurrent(1);
        label->setFocus();
        // With the old text selected, the first key typed replaces it instead of adding to it.
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Storage"));
        canvas->setCurrent(0);
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Compute"));
        window.findChild<QPushButton *>(QStringLiteral("makeBoard"))->click();
        // This is a snapshot, so it has to be read again after each later edit.
        DragDropSet set = DragDropSet::read(document.question(0));
        QCOMPARE(set.tiles.size(), 2);
        QCOMPARE(set.boxes.size(), 2);
        QVERIFY(!set.unequalPairs);
        for (const DragTile &tile : set.tiles) {
            // The tile keeps its file name without the extension. The file on disk and the exam's
            // picture list both use the name with .jpg added, and all three have to agree.
            QVERIFY(!tile.imgFileName.isEmpty());
            QVERIFY(QFile::exists(QDir(document.pictureFolder()).filePath(tile.imgFileName + QStringLiteral(".jpg"))));
            QVERIFY(document.exam().ExamImgs.contains(tile.imgFileName + QStringLiteral(".jpg")));
        }

        // The second box takes the other tile, chosen from the list.
        canvas->setFocus();
        // Number 3 is two tiles plus box index 1, the box read below as boxes.at(1).
        canvas->setCurrent(3);
        auto *boxTile = window.findChild<QComboBox *>(QStringLiteral("boxTile"));
        QVERIFY(boxTile->isVisible());
        boxTile->setCurrentIndex(boxTile->findText(QStringLiteral("Compute")));
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the test sends it by hand.
        emit boxTile->activated(boxTile->currentIndex());
        set = DragDropSet::read(document.question(0));
        QCOMPARE(set.boxes.at(1).label, QStringLiteral("Compute"));

        // The written question scores right when each shown box receives its own tile.
        Questions question = document.question(0);
        // The question is a copy, so the answers placed here never reach the document; the
        // reference makes them land in the copy that is scored.
        ImagesItems &image = AnswerPicture::ensure(question);
        QCOMPARE(image.PlacedCoordinates.size(), 4);
        // Two pairs fill four entries, and the answers for the two boxes go into entries 0 and 2,
        // not 0 and 1.
        image.PlacedCoordinates[0].id = QStringLiteral("0");
        image.PlacedCoordinates[2].id = QStringLiteral("2");
        image.PlacedCoordinates[0].receiveLabel = set.boxes.at(0).label;
        image.PlacedCoordinates[2].receiveLabel = QStringLiteral("Compute");
        QCOMPARE(ExamScoringService::outcome(question), QuestionOutcome::correct);

        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(canvas);
        QCOMPARE(board->childCount(), 4);
        // Children follow the canvas numbering but their names count from 1, so child 3 is read
        // out as Box 2. Only the start of each name is compared.
        QVERIFY(board->child(0)->text(QAccessible::Name).startsWith(QLatin1String("Tile 1, Compute, ")));
        QVERIFY(board->child(3)->text(QAccessible::Name).startsWith(QLatin1String("Box 2, for Compute, ")));
        QVERIFY_ACCESSIBLE_NAMES(&window);
        window.grab().save(QStringLiteral(QUIZMERE_BINARY_DIR "/designer-drag-and-drop.png"));
    }

    void aBoxIsDrawnByDraggingAndItsMoveUndone()
    {
        DesignerWindow window(testSession());
        window.resize(1400, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QAction *>(QStringLiteral("addDragAndDrop"))->trigger();
        window.findChild<QPushButton *>(QStringLiteral("makeBoard"))->click();
        auto *canvas = window.findChild<DragDropEditor *>()->canvas();
        const int before = int(DragDropSet::read(window.workspace().document().question(0)).boxes.size());
        const double s = canvas->scale();
        // Points are given in picture units and scaled to the canvas: at a scale of 0.5, (20, 5)
        // is pressed at (10, 2). The press has to miss the existing boxes and tiles, or it would
        // not start a new box.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(int(20 * s), int(5 * s)));
        QTest::mouseMove(canvas, QPoint(int(60 * s), int(20 * s)));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(int(100 * s), int(30 * s)));
        QCOMPARE(DragDropSet::read(window.workspace().document().question(0)).boxes.size(), before + 1);
        // One undo has to take away the whole drawn box, although the drag was made of several
        // mouse events.
        window.workspace().undoStack().undo();
        QCOMPARE(DragDropSet::read(window.workspace().document().question(0)).boxes.size(), before);
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

// Supplies main with an application object for the widgets. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstDragDropEditor)
#include "tst_dragdropeditor.moc"
