// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/AnswerPicture.h"
#include "core/authoring/DragDropSet.h"
#include "core/authoring/HotAreaSet.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/ExamJsonText.h"
#include "core/scoring/ExamScoringService.h"

#include <QFile>
#include <QtTest>

namespace {

// Checks that the answer pictures of hot area and drag and drop questions survive the way from the
// stored question to the editable set and back, and that the scoring service judges them as the
// author marked them. HotAreaSet and DragDropSet read a question's answer picture into areas or
// into tiles and boxes, and writeTo() puts them back as coordinates. Cases start either from the
// example exam or from a question made here, which has just the answer picture, so they can reach
// it as ImagesItems.last(). The scoring cases then play the candidate by changing the written
// coordinates.
Questions pictureQuestion(qint64 type, QSize size = QSize(600, 300))
{
    Questions q;
    q.ID = 1;
    q.QuestionType = type;
    ImagesItems &image = AnswerPicture::ensure(q);
    image.PictureName = QStringLiteral("board.jpg");
    image.Width = size.width();
    image.Height = size.height();
    return q;
}

// A file that can't be opened gives an empty exam. firstOfType() then finds nothing and the case
// fails at its QVERIFY instead of reading through a null pointer.
Exam exampleExam()
{
    QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return AxoHandle::examFromDocument(ExamJsonText::parse(file.readAll()));
}

// The question still belongs to the exam, so the exam must live as long as the pointer is used.
// Null if no question has the type.
const Questions *firstOfType(const Exam &exam, qint64 type)
{
    for (const QuestionPtr &q : exam.Questions) {
        if (q->QuestionType == type)
            return q.get();
    }
    return nullptr;
}

} // namespace

class TstAnswerPictureSets : public QObject
{
    Q_OBJECT

private slots:
    void hotAreasOfTheExampleReadBackAsWritten()
    {
        const Exam exam = exampleExam();
        const Questions *hot = firstOfType(exam, Questions::hotArea);
        QVERIFY(hot);
        const HotAreaSet set = HotAreaSet::read(*hot);
        QVERIFY(set.areas.size() >= 2);
        QVERIFY(set.unreachable.isEmpty());
        Questions written = *hot;
        set.writeTo(written);
        // Compares what is read back, not the raw picture; the count of right areas is compared on
        // the stored coordinates themselves.
        QCOMPARE(HotAreaSet::read(written).areas, set.areas);
        QCOMPARE(ExamScoringService::_findAnswerImage(written.ImagesItems)->PlacedCoordinates.size(),
                 ExamScoringService::_findAnswerImage(hot->ImagesItems)->PlacedCoordinates.size());
    }

    // Drawn areas answer as the author meant: choosing exactly the right ones scores right.
    void writtenAreasScoreAsMarked()
    {
        Questions q = pictureQuestion(Questions::hotArea);
        HotAreaSet set;
        set.areas = {{"a", QRect(10, 10, 100, 40), true}, {"b", QRect(10, 60, 100, 40), false},
                     {"c", QRect(10, 110, 100, 40), true}};
        set.writeTo(q);
        ImagesItems &image = q.ImagesItems.last();
        QCOMPARE(image.SelectedCoordinates.size(), 3);
        // All three areas can be chosen, but only the two marked right, "a" and "c", are in the
        // answer.
        QCOMPARE(image.PlacedCoordinates.size(), 2);
        // Positions are also stored as a share of the picture: a top of 60 in a height of 300
        // gives 0.2.
        QCOMPARE(image.SelectedCoordinates.at(1).ScalePlaceY, std::optional<double>(60.0 / 300.0));
        image.SelectedCoordinates[0].clicked = true;
        // One of two right areas is not enough; the outcome turns correct once "c" is chosen as
        // well, with "b" left alone.
        QCOMPARE(ExamScoringService::outcome(q), QuestionOutcome::incorrect);
        image.SelectedCoordinates[2].clicked = true;
        QCOMPARE(ExamScoringService::outcome(q), QuestionOutcome::correct);
    }

    void rightAreasNobodyCanChooseAreListed()
    {
        Questions q = pictureQuestion(Questions::hotArea);
        ImagesItems &image = q.ImagesItems.last();
        Coordinate selectable;
        selectable.PlaceY = 10;
        Coordinate orphan;
        orphan.PlaceY = 200;
        image.SelectedCoordinates = {selectable};
        // The area at 200 is part of the answer but not among those that can be chosen. It must be
        // reported as unreachable and not turn up as a second area.
        image.PlacedCoordinates = {selectable, orphan};
        const HotAreaSet set = HotAreaSet::read(q);
        QCOMPARE(set.areas.size(), 1);
        QVERIFY(set.areas.at(0).right);
        QCOMPARE(set.unreachable.size(), 1);
    }

    void sharedTopsAreFoundAndFixed_data()
    {
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<QList<int>>("shared");
        QTest::addColumn<QList<int>>("fixedTops");
        QTest::newRow("distinct") << QList<int>{10, 20} << QList<int>{} << QList<int>{10, 20};
        QTest::newRow("two equal") << QList<int>{10, 10} << QList<int>{1} << QList<int>{10, 11};
        QTest::newRow("three equal") << QList<int>{10, 10, 10} << QList<int>{1, 2} << QList<int>{10, 11, 12};
        // The second 10 moves to 11, finds it taken by the third area and goes on to 12. The third
        // keeps its 11, since only areas that repeat an earlier top are moved.
        QTest::newRow("fix lands on a taken top") << QList<int>{10, 10, 11} << QList<int>{1} << QList<int>{10, 12, 11};
    }

    void sharedTopsAreFoundAndFixed()
    {
        QFETCH(QList<int>, tops);
        QFETCH(QList<int>, shared);
        QFETCH(QList<int>, fixedTops);
        HotAreaSet set;
        for (const int top : tops)
            set.areas.append({QString(), QRect(0, top, 50, 5), false});
        // Holds the positions of the repeats, not of the first area with that top: 10, 10, 10
        // gives 1 and 2.
        QCOMPARE(set.sharedTops(), shared);
        const HotAreaSet fixed = set.withDistinctTops();
        QList<int> got;
        for (const HotArea &area : fixed.areas)
            got.append(area.rect.y());
        QCOMPARE(got, fixedTops);
        QVERIFY(fixed.sharedTops().isEmpty());
    }

    void tilesAndBoxesOfTheExampleAreReadOnce()
    {
        const Exam exam = exampleExam();
        const Questions *drag = firstOfType(exam, Questions::dragAndDrop);
        QVERIFY(drag);
        const DragDropSet set = DragDropSet::read(*drag);
        // Each tile is stored as two equal coordinates, and reading has to make one tile of every
        // pair.
        QCOMPARE(set.tiles.size(), 3);
        QCOMPARE(set.tiles.at(0).label, QStringLiteral("Compute"));
        QCOMPARE(set.tiles.at(0).imgFileName, QStringLiteral("q4_tile_compute"));
        QVERIFY(!set.unequalPairs);
        QVERIFY(set.boxesWithoutTile().isEmpty());
        // Written again, the question's answer picture is the one it was.
        Questions written = *drag;
        set.writeTo(written);
        // Stricter than the check for hot areas: the pictures must be equal in full, so writing an
        // untouched set changes nothing.
        QCOMPARE(written.ImagesItems, drag->ImagesItems);
    }

    void unequalPairsAreNoted_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<bool>("secondDiffers");
        QTest::addColumn<bool>("unequal");
        QTest::newRow("pairs") << 4 << false << false;
        QTest::newRow("odd count") << 3 << false << true;
        QTest::newRow("a pair whose halves differ") << 4 << true << true;
    }

    void unequalPairsAreNoted()
    {
        QFETCH(int, tiles);
        QFETCH(bool, secondDiffers);
        QFETCH(bool, unequal);
        Questions q = pictureQuestion(Questions::dragAndDrop);
        ImagesItems &image = q.ImagesItems.last();
        for (int i = 0; i < tiles; ++i) {
            Coordinate c;
            // Dividing by two gives neighbours the same label and place: four coordinates become
            // T0, T0, T1, T1 at 0, 0, 50, 50. With three, T1 is left without its other half.
            c.Label = QStringLiteral("T%1").arg(i / 2);
            c.PlaceY = (i / 2) * 50;
            // Moves only the second half of the first pair, so the count stays even and the
            // difference alone must be noticed.
            if (secondDiffers && i == 1)
                c.PlaceX = 3;
            image.SelectedCoordinates.append(c);
        }
        QCOMPARE(DragDropSet::read(q).unequalPairs, unequal);
    }

    // Tiles dropped as the author paired them score right in the scoring service.
    void writtenPairsScoreWhenEachTileIsInItsBox()
    {
        Questions q = pictureQuestion(Questions::dragAndDrop);
        DragDropSet set;
        set.tiles = {{"Compute", "t_compute", QRect(10, 10, 100, 40)}, {"Storage", "t_storage", QRect(10, 60, 100, 40)},
                     {"Spare", "t_spare", QRect(10, 110, 100, 40)}};
        set.boxes = {{"Storage", QRect(300, 10, 120, 40)}, {"Compute", QRect(300, 60, 120, 40)}};
        set.writeTo(q);
        ImagesItems &image = q.ImagesItems.last();
        // Everything is written twice: three tiles give 6 coordinates, two boxes give 4.
        QCOMPARE(image.SelectedCoordinates.size(), 6);
        QCOMPARE(image.PlacedCoordinates.size(), 4);
        QCOMPARE(image.PlacedCoordinates.at(0), image.PlacedCoordinates.at(1));
        // The spare tile at index 2 has no box, which is allowed: the question can still be
        // answered correctly.
        QCOMPARE(set.tilesWithoutBox(), QList<int>{2});
        // Shown boxes are the even entries; the drop writes the tile's label into the box.
        image.PlacedCoordinates[0].id = QStringLiteral("0");
        image.PlacedCoordinates[2].id = QStringLiteral("2");
        image.PlacedCoordinates[0].receiveLabel = QStringLiteral("Storage");
        // Storage is in its box, but the box for Compute holds the spare tile, so one wrong box
        // makes the whole answer incorrect.
        image.PlacedCoordinates[2].receiveLabel = QStringLiteral("Spare");
        QCOMPARE(ExamScoringService::outcome(q), QuestionOutcome::incorrect);
        image.PlacedCoordinates[2].receiveLabel = QStringLiteral("Compute");
        QCOMPARE(ExamScoringService::outcome(q), QuestionOutcome::correct);
    }

    void aQuestionWithoutAnswerPictureGetsOne()
    {
        Questions q;
        q.QuestionType = Questions::hotArea;
        ImagesItems other;
        other.Category = 1;
        q.ImagesItems = {other};
        // A picture of category 1 does not count as the answer picture, so -1 is returned.
        QCOMPARE(AnswerPicture::indexIn(q), -1);
        AnswerPicture::ensure(q).Width = 10;
        // The new picture was added behind the existing one. The second ensure() below finds it
        // again and adds no other.
        QCOMPARE(AnswerPicture::indexIn(q), 1);
        QCOMPARE(q.ImagesItems.size(), 2);
        AnswerPicture::ensure(q).Height = 5;
        QCOMPARE(q.ImagesItems.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstAnswerPictureSets)
#include "tst_answerpicturesets.moc"
