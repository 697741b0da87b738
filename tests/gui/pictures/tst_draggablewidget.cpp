// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFixtures.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/session/ExamSessionService.h"
#include "core/store/FileExistenceCache.h"
#include "gui/questions/DragDropPicture.h"
#include "gui/questions/DragTile.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DropTarget.h"
#include "gui/theme/Theme.h"
#include "support/AccessibilityCheck.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

using OptText = std::optional<QString>;
using namespace PictureFixtures;

namespace {

const QString boardLine = QStringLiteral("<img src=\"[HTTPPATH]board.png\" />");

// Labels A, B, C at the even indices of five, targets for B and A at the even indices of four,
// on a 600 x 300 answer image "board.png".
QuestionPtr dragQuestion()
{
    auto q = std::make_shared<Questions>();
    q->QuestionType = Questions::dragAndDrop;
    q->AskHtml = "Drag each tile onto its box.<br/>" + boardLine;
    // Set beforehand so that the reset test has an answer to see cleared.
    q->questionAnswer = QStringLiteral("carried");
    ImagesItems image = answerImage(QStringLiteral("board.png"), 600, 300);
    // Indices 0, 2 and 4 become tiles with drag ids "0", "1" and "2"; the targets follow with "3"
    // for B and "4" for A. C has no target of its own, so it is wrong wherever it is dropped.
    image.SelectedCoordinates = {tile("A", 20, 20), tile("A", 20, 20), tile("B", 20, 100),
                                 tile("B", 20, 100), tile("C", 20, 180)};
    image.PlacedCoordinates = {tile("B", 400, 20), tile("B", 400, 20), tile("A", 400, 100),
                               tile("A", 400, 100)};
    q->ImagesItems = {image};
    return q;
}

// Returns a reference into the question, so a test can damage the data before the view is built
// and read the stored answer after a drop. The list must not be empty.
ImagesItems &image(const QuestionPtr &q)
{
    return q->ImagesItems.last();
}

// Puts a question into the current run and shows it in a view. The run must already be set up,
// which init() does before each test.
struct Shown
{
    explicit Shown(const QuestionPtr &q)
        : view(testSession(), RunSteps::addToRun(q))
    {
        // Wider than the 600-pixel picture, so tiles and targets appear at the coordinates given
        // in the question.
        view.resize(700, 600);
        view.show();
    }
    DragDropPicture *picture() const { return view.pictures().first(); }
    // Counts tiles, not coordinates: tile(1) is B, which comes from index 2 of the list. target()
    // counts in the same way.
    DragTile *tile(int i) const { return picture()->tiles().at(i); }
    DropTarget *target(int i) const { return picture()->targets().at(i); }

    DraggableWidget view;
};

} // namespace

// Each test shows the same small question in a real view and acts on it by drop, mouse or
// keyboard. It then compares three things that must agree: the coordinates stored in the question,
// the state of the board, and what the tiles and targets show. The question is shared with the
// run, so the test reads exactly what the view writes.
class TestDraggableWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tilesAndTargetsOfEvenIndices();
    void dropOnTargetAndReset();
    void dropFromAnotherViewIsRefused();
    void mouseDragDroppedOutsideGoesBack();
    void keyboardPicksAndPlaces();
    void escapePutsThePickedTileBack();
    void answersVisibleColourTargets_data();
    void answersVisibleColourTargets();
    void badInput_data();
    void badInput();
    void accessibleNames();

private:
    // Made new in init() and dropped in cleanup(), so files and settings of one test do not reach
    // the next.
    std::unique_ptr<TestEnvironment> m_env;
};

void TestDraggableWidget::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Emptied before the new files are written, so that what was found out about files in an
    // earlier test does not count here.
    FileExistenceCache::reset();
    const QString images = m_env->path("imgs");
    QVERIFY(QDir().mkpath(images));
    saveImage(images + "/board.png", 600, 300, Qt::white);
    // The file names follow the tile pictures named in the coordinates, "tile_" and the label.
    saveImage(images + "/tile_A.jpg", 120, 40, Qt::red);
    saveImage(images + "/tile_B.jpg", 120, 40, Qt::green);
    saveImage(images + "/tile_C.jpg", 120, 40, Qt::blue);
    // The run starts with an empty exam, and each test adds its own questions. The folder given
    // here is the one badInput() later finds in Global::initExam to delete files from.
    RunSteps::continueAt(Exam{}, 0, images);
    // Answers are hidden by default, so a drop shows no verdict; answersVisibleColourTargets()
    // turns them on.
    ExamSessionService::instance().setRevealed(false);
}

void TestDraggableWidget::cleanup()
{
    // The session is reset while its environment still exists. The views are locals of the tests
    // and are gone by now.
    ExamSessionService::instance().reset();
    m_env.reset();
}

void TestDraggableWidget::tilesAndTargetsOfEvenIndices()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QCOMPARE(shown.picture()->tiles().size(), 3);
    QCOMPARE(shown.picture()->targets().size(), 2);
    // Drag ids run through the tiles and on into the targets: three tiles take 0 to 2, two targets
    // take 3 and 4.
    QCOMPARE(shown.tile(2)->dragId(), QString("2"));
    QCOMPARE(shown.target(0)->dragId(), QString("3"));
    QCOMPARE(shown.target(1)->dragId(), QString("4"));
    // 600 x 300 fits the 700-pixel row: shown at its own size.
    QCOMPARE(shown.tile(1)->geometry(), QRect(20, 100, 120, 40));
    QCOMPARE(shown.target(1)->geometry(), QRect(400, 100, 120, 40));
    // The stored id is the index in the coordinate list, so tile C has id "4" here but drag id
    // "2".
    QCOMPARE(image(q).SelectedCoordinates[4].id, OptText("4"));
    QCOMPARE(image(q).PlacedCoordinates[2].id, OptText("2"));
    // Entries at odd indices make no target and get no id.
    QCOMPARE(image(q).PlacedCoordinates[3].id, OptText());

    shown.view.resize(300, 600); // a 300-pixel row halves the picture
    // The scale is 300 / 600 = 0.5, so 400, 100, 120, 40 becomes 200, 50, 60, 20. The new layout
    // may come a moment after resize(), hence the wait.
    QTRY_COMPARE(shown.target(1)->geometry(), QRect(200, 50, 60, 20));
}

void TestDraggableWidget::dropOnTargetAndReset()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));

    QVERIFY(dropOn(shown.view, shown.target(0), "1"));
    // A drop is recorded on both sides: the label at index 2 stores the drag id of the target, the
    // target stores the drag id of the label and its text. Both have to change together, or a
    // restored view would disagree with itself.
    QCOMPARE(image(q).SelectedCoordinates[2].targetId, OptText("3"));
    QCOMPARE(image(q).PlacedCoordinates[0].targetId, OptText("1"));
    QCOMPARE(image(q).PlacedCoordinates[0].receiveLabel, OptText("B"));
    QVERIFY(shown.view.board().entry("1")->placed);
    QCOMPARE(shown.target(0)->accessibleName(), QString("Target 1: B"));

    // A placed tile cannot move on; another goes to the second target.
    QVERIFY(dropOn(shown.view, shown.target(1), "1"));
    // dropOn() returned true although nothing was placed: the target takes the drop event, but the
    // board leaves a tile that is already placed where it is. The return value alone therefore
    // does not prove a placement.
    QCOMPARE(image(q).PlacedCoordinates[2].receiveLabel, OptText());
    QVERIFY(dropOn(shown.view, shown.target(1), "0"));
    QCOMPARE(image(q).PlacedCoordinates[2].receiveLabel, OptText("A"));

    QTest::mouseClick(shown.view.resetButtons().first(), Qt::LeftButton);
    // Reset clears the question's stored answer as well as the coordinates.
    QCOMPARE(q->questionAnswer, OptText());
    // Both lists are joined so that labels and targets are checked alike, including the unused odd
    // entries.
    for (const Coordinate &c : image(q).SelectedCoordinates + image(q).PlacedCoordinates) {
        QCOMPARE(c.targetId, OptText());
        QCOMPARE(c.receiveLabel, OptText());
    }
    for (const DraggableInfo &info : shown.view.board().draggableInfos()) {
        QVERIFY(!info.moved);
        // Tiles have no box to shade. A reset target goes back to the empty shade, which is still
        // tinted.
        if (info.isTarget)
            QCOMPARE(info.color, PictureFixtures::empty);
    }
    QCOMPARE(shown.target(0)->accessibleName(), QString("Target 1"));
}

void TestDraggableWidget::dropFromAnotherViewIsRefused()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    // The second view has the same question and so the same drag ids. Label "1" would fit the
    // target by its id; it is refused because it comes from another view.
    DraggableWidget other(testSession(), RunSteps::addToRun(dragQuestion()));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QVERIFY(!dropOn(other, shown.target(0), "1"));

    // Plain text that happens to equal a valid drag id must not pass for a tile, so the target has
    // to refuse it as soon as it enters.
    QMimeData text;
    text.setText("1");
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.target(0), &enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(image(q).PlacedCoordinates[0].receiveLabel, OptText());
}

void TestDraggableWidget::mouseDragDroppedOutsideGoesBack()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    DragTile *tile = shown.tile(0);
    bool wasAwayDuringDrag = false;
    // The state is noted inside the signal because the drag is over by the time sendEvent()
    // returns, and the tile is back in its place by then.
    connect(&shown.view, &DraggableWidget::dragStarted, this,
            [&](const QString &labelDragId) { wasAwayDuringDrag = shown.view.board().entry(labelDragId)->moved; });
    // Where the platform runs the drag in a loop of its own, it ends without a target.
    QTimer::singleShot(2000, &shown.view, [] { QDrag::cancel(); });
    QSignalSpy started(&shown.view, &DraggableWidget::dragStarted);
    // From (10, 10) to (60, 30) is 50 + 20 = 70 pixels, well past the usual distance at which Qt
    // applications start a drag.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(tile->isDown());
    const QPoint moved(60, 30);
    // Built by hand so that the left button counts as held during the move; button() itself is
    // NoButton, as Qt has it for move events.
    QMouseEvent move(QEvent::MouseMove, moved, tile->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &move);

    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toString(), QString("0"));
    QVERIFY(wasAwayDuringDrag);
    // Ending without a target undoes the move: the tile is neither away nor placed, and no
    // coordinate has changed.
    QVERIFY(!shown.view.board().entry("0")->moved);
    QVERIFY(!shown.view.board().entry("0")->placed);
    for (const Coordinate &c : image(q).SelectedCoordinates + image(q).PlacedCoordinates)
        QCOMPARE(c.targetId, OptText());
}

void TestDraggableWidget::keyboardPicksAndPlaces()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));

    shown.tile(0)->setFocus();
    QTest::keyClick(shown.tile(0), Qt::Key_Tab);
    QTRY_VERIFY(shown.tile(1)->hasFocus());
    QTest::keyClick(shown.tile(1), Qt::Key_Space);
    // Picking with the keyboard marks the tile as moved, as a mouse drag does, but nothing is
    // stored in the question until it is placed.
    QCOMPARE(shown.view.pickedLabel(), OptText("1"));
    QVERIFY(shown.view.board().entry("1")->moved);

    // The Tab order runs through the tiles and then the targets, so two steps lead from the second
    // tile past the third to the first target.
    QTest::keyClick(shown.tile(1), Qt::Key_Tab);
    QTest::keyClick(shown.tile(2), Qt::Key_Tab);
    QTRY_VERIFY(shown.target(0)->hasFocus());
    QTest::keyClick(shown.target(0), Qt::Key_Space);
    QCOMPARE(shown.view.pickedLabel(), OptText());
    // The same entries as after a drop with the mouse, so both ways of answering are scored alike.
    QCOMPARE(image(q).SelectedCoordinates[2].targetId, OptText("3"));
    QCOMPARE(image(q).PlacedCoordinates[0].targetId, OptText("1"));
    QCOMPARE(image(q).PlacedCoordinates[0].receiveLabel, OptText("B"));

    // Enter works as Space.
    QTest::keyClick(shown.tile(0), Qt::Key_Return);
    QTest::keyClick(shown.target(1), Qt::Key_Return);
    // The second target comes from index 2 of the list, which is why A arrives there and not at
    // index 1.
    QCOMPARE(image(q).PlacedCoordinates[2].receiveLabel, OptText("A"));

    // Space on a target with nothing picked changes nothing.
    const Questions before = *q;
    // The whole question was copied by value before, so the comparison covers every field that
    // operator== looks at and not just the coordinates.
    QTest::keyClick(shown.target(1), Qt::Key_Space);
    QVERIFY(*q == before);
}

void TestDraggableWidget::escapePutsThePickedTileBack()
{
    const QuestionPtr q = dragQuestion();
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));

    // The runner ends the run on Escape: a picked tile must take the key first.
    QShortcut endShortcut(QKeySequence(Qt::Key_Escape), &shown.view);
    // Makes the shortcut fire while a tile or target inside the view has the focus, as it does
    // here.
    endShortcut.setContext(Qt::WidgetWithChildrenShortcut);
    QSignalSpy endings(&endShortcut, &QShortcut::activated);
    // Qt triggers such a shortcut only in the active window; without this the count of 0 below
    // would prove nothing.
    shown.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.view));

    QTest::keyClick(shown.tile(2), Qt::Key_Space);
    QVERIFY(shown.view.board().entry("2")->moved);
    // The focus moves away from the picked tile, so Escape has to work from anywhere in the view
    // and not only on the tile itself.
    shown.target(0)->setFocus();
    QTest::keyClick(shown.target(0), Qt::Key_Escape);
    QCOMPARE(shown.view.pickedLabel(), OptText());
    QVERIFY(!shown.view.board().entry("2")->moved);
    // Still 0: the view used up the key, and the shortcut did not fire.
    QCOMPARE(endings.count(), 0);
    // With nothing picked, Escape is the runner's again.
    QTest::keyClick(shown.target(0), Qt::Key_Escape);
    QCOMPARE(endings.count(), 1);

    // Picking another tile puts the first one back.
    QTest::keyClick(shown.tile(0), Qt::Key_Space);
    // Only one tile can be picked at a time, so picking tile 1 while tile 0 is up must return tile
    // 0 first.
    QTest::keyClick(shown.tile(1), Qt::Key_Space);
    QCOMPARE(shown.view.pickedLabel(), OptText("1"));
    QVERIFY(!shown.view.board().entry("0")->moved);
    // Picking and putting back leave no trace in the stored answer.
    for (const Coordinate &c : image(q).SelectedCoordinates + image(q).PlacedCoordinates)
        QCOMPARE(c.targetId, OptText());
}

void TestDraggableWidget::answersVisibleColourTargets_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<TargetShade>("colour");

    // Both rows drop on the first target, which expects B: label 1 is B and right, label 2 is C
    // and wrong.
    QTest::newRow("B on B's target") << "1" << PictureFixtures::holdsRight;
    QTest::newRow("C on B's target") << "2" << PictureFixtures::holdsWrong;
}

void TestDraggableWidget::answersVisibleColourTargets()
{
    QFETCH(QString, label);
    QFETCH(TargetShade, colour);

    // Turned on before the view is built; init() has turned it off.
    ExamSessionService::instance().setRevealed(true);
    Shown shown(dragQuestion());
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QVERIFY(dropOn(shown.view, shown.target(0), label));
    QCOMPARE(shown.view.board().entry("3")->color, colour);
    // A target that holds nothing gets no verdict, even while answers are visible.
    QCOMPARE(shown.view.board().entry("4")->color, PictureFixtures::empty);
    const QImage picture = shown.target(1)->grab().toImage();
    // The centre is worked out from the grabbed image and not from the widget, because on a scaled
    // display the image has more pixels than the widget has units.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).rgba(), Theme::color(ThemeRole::DropBox).rgba());
}

void TestDraggableWidget::badInput_data()
{
    // `fault` selects the damage done in badInput(). `dropWorks` also tells whether the first
    // target should be visible at all.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("targets");
    QTest::addColumn<bool>("dropWorks");

    QTest::newRow("missing tile and background files") << "missing files" << 3 << 2 << true;
    // One target entry is left, so A and C have no place to go; all three tiles are still made.
    QTest::newRow("odd number of targets, labels without a target") << "odd" << 3 << 1 << true;
    // The target still counts among the two but is hidden, because it has no usable place on the
    // picture.
    QTest::newRow("target outside the picture") << "outside" << 3 << 2 << false;
    QTest::newRow("zero-size answer image") << "zero size" << 3 << 2 << false;
    QTest::newRow("stored target pointing at no label") << "stale target" << 3 << 2 << true;
}

void TestDraggableWidget::badInput()
{
    QFETCH(QString, fault);
    QFETCH(int, tiles);
    QFETCH(int, targets);
    QFETCH(bool, dropWorks);

    // The damage is done before the view is built, since the view reads the coordinates and
    // picture files when it is shown.
    const QuestionPtr q = dragQuestion();
    if (fault == "missing files") {
        for (const char *name : {"board.png", "tile_A.jpg", "tile_B.jpg", "tile_C.jpg"})
            QVERIFY(QFile::remove(Global::initExam.examimg_path + "/" + QString::fromLatin1(name)));
    } else if (fault == "odd") {
        image(q).PlacedCoordinates.resize(1);
    } else if (fault == "outside") {
        // The picture is only 600 pixels wide, so this place lies entirely beyond its right edge.
        image(q).PlacedCoordinates[0].PlaceX = 5000;
    } else if (fault == "zero size") {
        // A width of 0 leaves nothing to work out a scale from; the view must still open and hide
        // the target.
        image(q).Width = 0;
    } else if (fault == "stale target") {
        // The drag ids here go from 0 to 4, so "42" matches no label. The target has to count as
        // free, or the drop below would not be taken.
        image(q).PlacedCoordinates[0].targetId = QStringLiteral("42");
    }
    Shown shown(q);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QCOMPARE(shown.picture()->tiles().size(), tiles);
    QCOMPARE(shown.picture()->targets().size(), targets);
    shown.view.grab(); // painting copes as well

    DropTarget *target = shown.target(0);
    // A target without a usable place is kept in the list but hidden, so the count above and the
    // visibility here are separate checks.
    QCOMPARE(target->isVisible(), dropWorks);
    if (dropWorks) {
        QVERIFY(dropOn(shown.view, target, "1"));
        QCOMPARE(image(q).PlacedCoordinates[0].receiveLabel, OptText("B"));
        shown.view.grab();
    }
}

void TestDraggableWidget::accessibleNames()
{
    Shown shown(dragQuestion());
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    QCOMPARE(shown.tile(0)->accessibleName(), QString("A"));
    QCOMPARE(shown.target(1)->accessibleName(), QString("Target 2"));
    QCOMPARE(shown.view.resetButtons().first()->text(), QString("Reset"));
    QVERIFY_ACCESSIBLE_NAMES(&shown.view);

    // Without labels the tiles are numbered.
    const QuestionPtr q = dragQuestion();
    // By reference, so that the question itself loses its labels before the second view is built
    // from it.
    for (Coordinate &c : image(q).SelectedCoordinates)
        c.Label.reset();
    Shown unlabelled(q);
    QVERIFY(QTest::qWaitForWindowExposed(&unlabelled.view));
    // The number counts from 1, so the tile with drag id "2" is "Tile 3".
    QCOMPARE(unlabelled.tile(2)->accessibleName(), QString("Tile 3"));
    QVERIFY(dropOn(unlabelled.view, unlabelled.target(0), "2"));
    // The target uses the same replacement name for the tile it holds, so a placed tile without a
    // label can still be told apart.
    QCOMPARE(unlabelled.target(0)->accessibleName(), QString("Target 1: Tile 3"));
}

QTEST_MAIN(TestDraggableWidget)
#include "tst_draggablewidget.moc"
