// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/DragDropBoard.h"
#include "core/pictures/DragDropNumbers.h"
#include "core/session/AnswerSteps.h"
#include "core/scoring/ExamScoringService.h"

#include <QtTest>

#include <optional>

using OptText = std::optional<QString>;

// Tests the drag-and-drop board together with the answering steps that write into the question.
// The board numbers labels and targets, tracks dragged and placed tiles and works out a placement,
// but it does not change the question; AnswerSteps::placeTile writes the drop, and the next build
// reads it back. Two kinds of number are in play: an entry's number on the board and its index in
// the question's coordinate lists. Labels are numbered first and targets follow on, while only
// even coordinate indices take part.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(TargetShade)

namespace {

Coordinate coordinate(const QString &label, qint64 x, qint64 y, qint64 width = 100, qint64 height = 40)
{
    Coordinate c;
    c.Label = label;
    c.PlaceX = x;
    c.PlaceY = y;
    c.SizeWidth = width;
    c.SizeHeight = height;
    // The board later turns this name into a path: "tile_A" becomes "/imgs/EX/tile_A.jpg".
    c.imgFileName = QStringLiteral("tile_") + label;
    return c;
}

// Five labels (shown: A, B, C at indices 0, 2, 4) and four targets (shown: those at 0 and 2,
// labelled B and A), on a 800 x 600 answer image.
QuestionPtr question()
{
    auto q = std::make_shared<Questions>();
    q->QuestionType = Questions::dragAndDrop;
    // Gives questionAnswer a value beforehand, so that the Reset test can see it being cleared.
    q->questionAnswer = QStringLiteral("carried");
    ImagesItems plain;
    plain.Category = 1;
    ImagesItems answer;
    answer.Category = 2;
    answer.Width = 800;
    answer.Height = 600;
    answer.SelectedCoordinates = {coordinate("A", 10, 10), coordinate("A", 10, 10), coordinate("B", 10, 60),
                                  coordinate("B", 10, 60), coordinate("C", 10, 110)};
    answer.PlacedCoordinates = {coordinate("B", 400, 10), coordinate("B", 400, 10), coordinate("A", 400, 60),
                                coordinate("A", 400, 60)};
    q->ImagesItems = {plain, answer};
    return q;
}

// The index is fixed to the layout made by question(), where a picture of another category comes
// first. It does not hold for questions built in another way.
ImagesItems &answerImage(const QuestionPtr &q)
{
    return q->ImagesItems[1];
}

// Writes each entry as its board number, "l" for label or "t" for target, and its coordinate
// index. "4t2" is entry 4, a target, at index 2 of PlacedCoordinates.
QStringList dragIds(const DragDropBoard &board)
{
    QStringList ids;
    for (const DraggableInfo &info : board.draggableInfos())
        ids.append(info.dragId + (info.isTarget ? "t" : "l") + info.coordIndex);
    return ids;
}

// A drop as the view makes it: the board's placement, taken by the answering step of the run
// session, then the picture built again.
bool drop(DragDropBoard &board, const QuestionPtr &q, const QString &label, const QString &target)
{
    // Translates board numbers into coordinate indices: label "1" and target "3" become label
    // index 2 and target index 0. The result is empty when the board refuses the drop, and nothing
    // is then written.
    const std::optional<DragDropBoard::TilePlacement> placement = board.placement(label, target);
    if (!placement || !AnswerSteps::placeTile(*q, placement->labelIndex, placement->targetIndex))
        return false;
    // The board learns of the drop only by reading the question again, so without this build its
    // entries would still show the state before it.
    board.build(1, false);
    return true;
}

// The shades of a target's box.
const TargetShade clear;
// Differs from clear in being tinted although it holds nothing. The tests expect clear after the
// first build of an unanswered board and this shade after later builds.
const TargetShade empty{.tinted = true};
// Used when the build does not ask for verdicts; with its second argument true, a filled target is
// shaded as right or wrong instead.
const TargetShade holding{.tinted = true, .holds = true};
const TargetShade holdsRight{.tinted = true, .holds = true, .verdict = Verdict::right};
const TargetShade holdsWrong{.tinted = true, .holds = true, .verdict = Verdict::wrong};

// Runs the real scoring on an exam of this one question, so it shows whether what the answering
// steps wrote is what the scoring reads.
bool correct(const QuestionPtr &q)
{
    Exam exam;
    exam.Questions = {q};
    return ExamScoringService().score(exam).incorrectCount == 0;
}

} // namespace

// The drag-and-drop bookkeeping: numbering, drops, Reset and what they write into the question
// through the answering steps.
class TestDragDropBoard : public QObject
{
    Q_OBJECT

private slots:
    void evenIndicesNumberedLabelsFirst();
    void entriesTakeGeometryAndTilePaths();
    void dropOnTarget_data();
    void dropOnTarget();
    void dropOutsideReturnsUnplacedLabel();
    void placedLabelStaysUntilReset();
    void targetTakesANewLabel();
    void targetColoursOverBuilds();
    void resetClearsEverything();
    void zeroSizeTargetIsSkipped();
    void resumedCoordinatesShowPlacedTiles();
    void badInputChangesNothing();
};

void TestDragDropBoard::evenIndicesNumberedLabelsFirst()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(0.5, false);

    // The labels at indices 0, 2 and 4 take the numbers 0 to 2, and the targets at 0 and 2 carry
    // on with 3 and 4.
    QCOMPARE(dragIds(board), QStringList({"0l0", "1l2", "2l4", "3t0", "4t2"}));
    // The numbers the run session writes are the board's.
    for (const DraggableInfo &info : board.draggableInfos()) {
        const int index = info.coordIndex.toInt();
        const std::optional<int> number = info.isTarget ? DragDropNumbers::targetNumber(answerImage(q), index)
                                                        : DragDropNumbers::labelNumber(answerImage(q), index);
        QCOMPARE(number, std::optional<int>(info.dragId.toInt()));
    }
    // An odd index has no number, in the list of labels as in that of targets.
    QCOMPARE(DragDropNumbers::labelNumber(answerImage(q), 1), std::optional<int>());
    QCOMPARE(DragDropNumbers::targetNumber(answerImage(q), 3), std::optional<int>());
    // The board writes nothing; the ids are the run session's (AnswerSteps::prepareShown).
    for (const Coordinate &c : answerImage(q).SelectedCoordinates + answerImage(q).PlacedCoordinates)
        QCOMPARE(c.id, OptText());
    DragDropNumbers::assignIds(answerImage(q));
    const ImagesItems &image = answerImage(q);
    QCOMPARE(image.SelectedCoordinates[0].id, OptText("0"));
    QCOMPARE(image.SelectedCoordinates[1].id, OptText());
    // The id is the coordinate index as text, not the board number: the label at index 2 has the
    // id "2" but is entry 1 on the board.
    QCOMPARE(image.SelectedCoordinates[2].id, OptText("2"));
    QCOMPARE(image.SelectedCoordinates[3].id, OptText());
    QCOMPARE(image.SelectedCoordinates[4].id, OptText("4"));
    QCOMPARE(image.PlacedCoordinates[0].id, OptText("0"));
    QCOMPARE(image.PlacedCoordinates[1].id, OptText());
    QCOMPARE(image.PlacedCoordinates[2].id, OptText("2"));
    QCOMPARE(image.PlacedCoordinates[3].id, OptText());
    QVERIFY(q->ImagesItems[0].SelectedCoordinates.isEmpty());

    // A second build keeps the entries and their numbers.
    board.build(0.5, false);
    QCOMPARE(dragIds(board), QStringList({"0l0", "1l2", "2l4", "3t0", "4t2"}));
}

void TestDragDropBoard::entriesTakeGeometryAndTilePaths()
{
    const QuestionPtr q = question();
    // Takes away the file name of label B to show that a missing one gives the bare path
    // "/imgs/EX/.jpg" and is not an error.
    answerImage(q).SelectedCoordinates[2].imgFileName.reset();
    DragDropBoard board(q, "/imgs/EX");
    board.build(0.5, false);

    const DraggableInfo *a = board.entry("0");
    QCOMPARE(a->imagePath, QString("/imgs/EX/tile_A.jpg"));
    QCOMPARE(a->initialImagePath, a->imagePath);
    QCOMPARE(board.entry("1")->imagePath, QString("/imgs/EX/.jpg"));
    QCOMPARE(a->labelText, QString("A"));
    // Position and size are both multiplied by the scale of 0.5: 10 becomes 5, and 100 x 40
    // becomes 50 x 20.
    QCOMPARE(QRectF(a->left, a->top, a->width, a->height), QRectF(5, 5, 50, 20));
    const DraggableInfo *target = board.entry("3");
    QCOMPARE(target->imagePath, QString());
    QCOMPARE(target->color, clear);
    QCOMPARE(QRectF(target->left, target->top, target->width, target->height), QRectF(200, 5, 50, 20));

    // rescale changes the entries in place, so the pointer taken earlier still serves. The result
    // is the original 400, 10, 100, 40, so the factor is applied to the question's geometry and
    // not to the halved values.
    board.rescale(1.0);
    QCOMPARE(QRectF(target->left, target->top, target->width, target->height), QRectF(400, 10, 100, 40));
}

void TestDragDropBoard::dropOnTarget_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("receivedLabel");
    QTest::addColumn<TargetShade>("visibleColour");
    QTest::addColumn<bool>("scoredCorrect");

    // Target 3 is labelled B, target 4 A; only one target gets a label, so scoring is correct
    // only when both are right.
    QTest::newRow("B on its own target") << "1" << "3" << "B" << holdsRight << false;
    QTest::newRow("A on B's target") << "0" << "3" << "A" << holdsWrong << false;
    QTest::newRow("A on its own target") << "0" << "4" << "A" << holdsRight << false;
}

void TestDragDropBoard::dropOnTarget()
{
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(QString, receivedLabel);
    QFETCH(TargetShade, visibleColour);
    QFETCH(bool, scoredCorrect);

    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    DragDropNumbers::assignIds(answerImage(q));
    // Picking a tile up marks it as moved even before it lands anywhere; placed comes only with an
    // accepted drop.
    board.startDrag(label);
    QVERIFY(board.entry(label)->moved);
    QVERIFY(drop(board, q, label, target));

    const ImagesItems &image = answerImage(q);
    // The question is addressed by coordinate index, so the board numbers in the row have to be
    // translated first: label "1" is index 2.
    const int labelIndex = board.entry(label)->coordIndex.toInt();
    const int targetIndex = board.entry(target)->coordIndex.toInt();
    // The two sides point at each other by board number. For B on target 3, the label stores "3",
    // and the target stores "1" and the text "B".
    QCOMPARE(image.SelectedCoordinates[labelIndex].targetId, OptText(target));
    QCOMPARE(image.PlacedCoordinates[targetIndex].targetId, OptText(label));
    QCOMPARE(image.PlacedCoordinates[targetIndex].receiveLabel, OptText(receivedLabel));
    QVERIFY(board.entry(label)->placed);
    QVERIFY(board.entry(target)->moved);
    QCOMPARE(board.entry(target)->coordTargetId, OptText(label));
    QCOMPARE(board.heldLabel(*board.entry(target)), board.entry(label));
    QCOMPARE(correct(q), scoredCorrect);

    // drop() builds without verdicts, so another build is needed before the shade can tell right
    // from wrong.
    board.build(1, true);
    QCOMPARE(board.entry(target)->color, visibleColour);
}

void TestDragDropBoard::dropOutsideReturnsUnplacedLabel()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    board.startDrag("2");
    // A tile that was never placed goes back to its start when dropped beside the targets, and the
    // question stays unwritten.
    board.dropOutside("2");
    QVERIFY(!board.entry("2")->moved);
    QVERIFY(!board.entry("2")->placed);
    for (const Coordinate &c : answerImage(q).SelectedCoordinates + answerImage(q).PlacedCoordinates) {
        QCOMPARE(c.targetId, OptText());
        QCOMPARE(c.receiveLabel, OptText());
    }
}

void TestDragDropBoard::placedLabelStaysUntilReset()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    QVERIFY(drop(board, q, "1", "3"));

    board.startDrag("1");
    // The board gives no placement for a label that is already placed, even when the new target is
    // free.
    QVERIFY(!drop(board, q, "1", "4"));
    // The answering step refuses it too.
    QVERIFY(!AnswerSteps::placeTile(*q, 2, 2));
    board.dropOutside("1");
    // Dropping outside does not send a placed tile home: it stays moved and placed, and its link
    // to target 3 stands.
    QVERIFY(board.entry("1")->moved);
    QVERIFY(board.entry("1")->placed);
    QCOMPARE(answerImage(q).SelectedCoordinates[2].targetId, OptText("3"));
    QCOMPARE(answerImage(q).PlacedCoordinates[2].receiveLabel, OptText());
}

void TestDragDropBoard::targetTakesANewLabel()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    QVERIFY(drop(board, q, "0", "3"));
    QVERIFY(drop(board, q, "1", "3"));

    const ImagesItems &image = answerImage(q);
    // The later drop overwrites what the target holds, so the target's own targetId says which
    // label it shows.
    QCOMPARE(image.PlacedCoordinates[0].targetId, OptText("1"));
    QCOMPARE(image.PlacedCoordinates[0].receiveLabel, OptText("B"));
    QCOMPARE(board.heldLabel(*board.entry("3"))->dragId, QString("1"));
    // The first label stays placed, away from its place.
    QVERIFY(board.entry("0")->placed);
    // Labels 0 and 1 now both name target 3. A label's targetId therefore proves that it was
    // placed, not that the target still holds it.
    QCOMPARE(image.SelectedCoordinates[0].targetId, OptText("3"));
}

void TestDragDropBoard::targetColoursOverBuilds()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    QCOMPARE(board.entry("3")->color, clear);
    QCOMPARE(board.entry("4")->color, clear);

    QVERIFY(drop(board, q, "0", "4"));
    board.build(1, false);
    // The untouched target changes from clear to empty, since this is no longer the first build.
    QCOMPARE(board.entry("3")->color, empty);
    QCOMPARE(board.entry("4")->color, holding);

    board.build(1, true);
    // A target that holds nothing gets no verdict, even when verdicts are asked for.
    QCOMPARE(board.entry("3")->color, empty);
    QCOMPARE(board.entry("4")->color, holdsRight); // A on A
}

void TestDragDropBoard::resetClearsEverything()
{
    const QuestionPtr q = question();
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    QVERIFY(drop(board, q, "0", "4"));
    QVERIFY(drop(board, q, "1", "3"));
    // Leaves C picked up but not placed, so that Reset has to deal with a tile in this state as
    // well.
    board.startDrag("2");
    // Odd coordinates carry a targetId from the file; Reset clears them too.
    answerImage(q).SelectedCoordinates[1].targetId = QStringLiteral("9");
    answerImage(q).PlacedCoordinates[3].receiveLabel = QStringLiteral("Z");
    DragDropNumbers::assignIds(answerImage(q));
    board.build(1, true);
    // Both targets hold their own label, so the question is right; the stray values at the odd
    // indices do not affect the score.
    QVERIFY(correct(q));

    // Reset takes two calls: this one clears the board's entries, and takeBackTiles clears the
    // coordinates and the answer in the question.
    board.reset();
    QVERIFY(AnswerSteps::takeBackTiles(*q));
    QCOMPARE(q->questionAnswer, OptText());
    for (const DraggableInfo &info : board.draggableInfos()) {
        QVERIFY(!info.moved);
        QVERIFY(!info.placed);
        QCOMPARE(info.color, info.initialColor);
        QCOMPARE(info.imagePath, info.initialImagePath);
        QCOMPARE(info.coordTargetId, OptText());
        QCOMPARE(info.coordReceiveLabel, OptText());
    }
    for (const Coordinate &c : answerImage(q).SelectedCoordinates + answerImage(q).PlacedCoordinates) {
        QCOMPARE(c.targetId, OptText());
        QCOMPARE(c.receiveLabel, OptText());
    }
    QVERIFY(!correct(q));

    board.build(1, false);
    QCOMPARE(board.entry("3")->color, empty);
    QCOMPARE(board.entry("4")->color, empty);
}

void TestDragDropBoard::zeroSizeTargetIsSkipped()
{
    const QuestionPtr q = question();
    answerImage(q).PlacedCoordinates[0].SizeWidth = 0;
    answerImage(q).PlacedCoordinates[0].SizeHeight = 0;
    // Brings the list to five, with the new target at the even index 4, so that a shown target
    // follows the skipped one.
    answerImage(q).PlacedCoordinates.append(coordinate("C", 400, 110));
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    DragDropNumbers::assignIds(answerImage(q));

    // The target without a size uses up no number: the target at index 2 becomes entry 3 and the
    // one at index 4 becomes entry 4.
    QCOMPARE(dragIds(board), QStringList({"0l0", "1l2", "2l4", "3t2", "4t4"}));
    QCOMPARE(DragDropNumbers::targetNumber(answerImage(q), 0), std::optional<int>());
    QCOMPARE(DragDropNumbers::targetNumber(answerImage(q), 4), std::optional<int>(4));
    QCOMPARE(answerImage(q).PlacedCoordinates[0].id, OptText());
    QCOMPARE(answerImage(q).PlacedCoordinates[4].id, OptText("4"));
}

void TestDragDropBoard::resumedCoordinatesShowPlacedTiles()
{
    const QuestionPtr q = question();
    ImagesItems &image = answerImage(q);
    // Written before the board exists, as if read from a saved run: label B, at index 2, lies on
    // target 3, and both ends of the link are set.
    image.SelectedCoordinates[2].targetId = QStringLiteral("3");
    image.PlacedCoordinates[0].targetId = QStringLiteral("1");
    image.PlacedCoordinates[0].receiveLabel = QStringLiteral("B");
    DragDropBoard board(q, "/imgs/EX");
    // A single build is enough to restore the placed tile, and as verdicts are asked for, the
    // target is shaded as right at once.
    board.build(1, true);

    QVERIFY(board.entry("1")->moved);
    QVERIFY(board.entry("1")->placed);
    QVERIFY(!board.entry("0")->moved);
    QVERIFY(board.entry("3")->moved);
    QCOMPARE(board.entry("3")->coordReceiveLabel, OptText("B"));
    QCOMPARE(board.heldLabel(*board.entry("3"))->labelText, QString("B"));
    QCOMPARE(board.entry("3")->color, holdsRight);
    QVERIFY(!board.heldLabel(*board.entry("4")));
}

void TestDragDropBoard::badInputChangesNothing()
{
    // A target pointing at no label, and numbers that are not entries.
    const QuestionPtr q = question();
    // One number is beyond the last entry, and the other text is no number at all. In both cases
    // the target counts as holding nothing.
    answerImage(q).PlacedCoordinates[0].targetId = QStringLiteral("99");
    answerImage(q).PlacedCoordinates[2].targetId = QStringLiteral("x");
    DragDropBoard board(q, "/imgs/EX");
    board.build(1, false);
    QVERIFY(!board.heldLabel(*board.entry("3")));
    QVERIFY(!board.heldLabel(*board.entry("4")));
    QVERIFY(!board.placement("3", "4")); // a target is not a label
    QVERIFY(!board.placement("0", "1")); // a label is not a target
    QVERIFY(!board.placement("7", "3"));
    QVERIFY(!board.placement("0", ""));
    QVERIFY(!AnswerSteps::placeTile(*q, 1, 0)); // odd indices take no part
    QVERIFY(!AnswerSteps::placeTile(*q, 0, 3));
    // Index 6 is even but beyond the five labels, and -2 in the next check is even but negative,
    // so these test the range and not the rule on odd indices.
    QVERIFY(!AnswerSteps::placeTile(*q, 6, 0));
    QVERIFY(!AnswerSteps::placeTile(*q, 0, -2));
    // Entry 4 is a target and "nothing" is no entry; both calls must pass without changing the
    // question.
    board.startDrag("4");
    board.dropOutside("nothing");
    QCOMPARE(answerImage(q).SelectedCoordinates[0].targetId, OptText());

    // Without an answer image nothing is built and nothing written.
    auto plain = std::make_shared<Questions>();
    plain->ImagesItems = {ImagesItems()};
    // The picture has a coordinate but no category set, so it is not taken as the answer image.
    plain->ImagesItems[0].SelectedCoordinates = {coordinate("A", 0, 0)};
    // A copy by value, taken before the calls, so the comparison at the end covers the whole
    // question and not just a few fields.
    const Questions before = *plain;
    // This local board hides the shade constant of the same name for the rest of the function.
    DragDropBoard empty(plain, "/imgs/EX");
    empty.build(1, true);
    empty.reset();
    // The false result tells the caller that there was no answer image to clear.
    QVERIFY(!AnswerSteps::takeBackTiles(*plain));
    QVERIFY(!AnswerSteps::placeTile(*plain, 0, 0));
    QVERIFY(empty.draggableInfos().isEmpty());
    QVERIFY(*plain == before);
}

// Runs without any application object, as the board, the numbering and the scoring used here need
// no event loop.
QTEST_APPLESS_MAIN(TestDragDropBoard)
#include "tst_dragdropboard.moc"
