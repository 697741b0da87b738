// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/AnswerPicture.h"
#include "core/authoring/DesignChecks.h"
#include "core/authoring/DragDropSet.h"
#include "core/authoring/HotAreaSet.h"
#include "core/authoring/NewQuestion.h"

#include <QtTest>

#include <functional>

namespace {

using Kind = DesignProblem::Kind;
using Severity = DesignProblem::Severity;

// Both picture questions, the exam's picture list and the folder list take this one name, so they
// can't drift apart and raise a missing or unused picture.
const QString picture = QStringLiteral("board.jpg");

// Builds the line by which question text names a picture; the checks look for that file in the
// folder list, as the row with gone.jpg shows.
QString pictureLine(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]%1\" />").arg(name);
}

// One question of each kind, all of them sound; the picture folder holds exactly what they use.
Exam soundExam()
{
    Exam exam;
    exam.UniqueCode = QStringLiteral("checks-1");
    Questions single = NewQuestion::of(Questions::singleChoice, 1);
    single.AskHtml = QStringLiteral("Which?");
    // Blank choices count as a problem, so every choice gets a text here.
    for (int i = 0; i < single.ChoicesItems.size(); ++i)
        single.ChoicesItems[i].ChoiceText = QStringLiteral("choice %1").arg(i);
    single.ChoicesItems[1].IsCorrect = true;

    // The copy brings choice 1 along as a right answer, and choice 2 is added below. The ID must
    // change too, or the copy would raise DuplicateId.
    Questions multiple = single;
    multiple.ID = 2;
    multiple.QuestionType = Questions::multipleChoice;
    multiple.ChoicesItems[2].IsCorrect = true;

    Questions hot = NewQuestion::of(Questions::hotArea, 3);
    hot.AskHtml = QStringLiteral("Click<br/>") + pictureLine(picture);
    // The reference points into the question, so the name and size set through it land in hot
    // itself.
    ImagesItems &hotImage = AnswerPicture::ensure(hot);
    hotImage.PictureName = picture;
    // Rows further down count on this 600 by 300 size when they push an area or a box over the
    // edge.
    hotImage.Width = 600;
    hotImage.Height = 300;
    HotAreaSet areas;
    // The tops differ, 10 and 60, because two areas with the same top are a problem. Just the
    // first area is right, so clearing it leaves none.
    areas.areas = {{"a", QRect(10, 10, 100, 40), true}, {"b", QRect(10, 60, 100, 40), false}};
    areas.writeTo(hot);

    Questions drag = NewQuestion::of(Questions::dragAndDrop, 4);
    drag.AskHtml = QStringLiteral("Drag<br/>") + pictureLine(picture);
    ImagesItems &dragImage = AnswerPicture::ensure(drag);
    dragImage.PictureName = picture;
    dragImage.Width = 600;
    dragImage.Height = 300;
    DragDropSet tiles;
    // The label X pairs the tile with its box. The tile names its picture without an ending, while
    // the exam and the folder list it as tile_x.jpg.
    tiles.tiles = {{"X", "tile_x", QRect(10, 10, 100, 40)}};
    tiles.boxes = {{"X", QRect(300, 10, 100, 40)}};
    tiles.writeTo(drag);

    Questions text = NewQuestion::of(4, 5);
    text.AskHtml = QStringLiteral("Read this.");

    // The exam holds its own copies, at positions 0 to 4 with IDs 1 to 5. The rows below expect
    // positions, not IDs.
    for (const Questions &q : {single, multiple, hot, drag, text})
        exam.Questions.append(std::make_shared<Questions>(q));
    exam.ExamImgs = {picture, QStringLiteral("tile_x.jpg")};
    return exam;
}

// Must stay below picture: globals in one file are initialised from top to bottom, and this list
// copies that name.
const QStringList soundFiles = {picture, QStringLiteral("tile_x.jpg")};

using Change = std::function<void(Exam &, QStringList &)>;

// Gives the question itself, not a copy, so a change made through it alters the exam. The index is
// a position and must lie within the list.
Questions &q(Exam &exam, int index)
{
    return *exam.Questions[index];
}

} // namespace

// Lets QtTest carry the function in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class TstDesignChecks : public QObject
{
    Q_OBJECT

private slots:
    void aSoundExamHasNoProblems()
    {
        // The base for the rows below: each expects exactly one problem, which holds only if the
        // unchanged exam has none.
        const DesignProblems problems = DesignChecks::run(soundExam(), soundFiles);
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size())));
    }

    void eachProblemIsFound_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("severity");
        // Position of the question the problem is reported for, or -1 when it concerns the exam as
        // a whole.
        QTest::addColumn<int>("question");
        // Position of the choice, area, box or tile within the question, or -1 when the problem
        // isn't tied to one.
        QTest::addColumn<int>("item");

        const int error = int(Severity::Error);
        const int warning = int(Severity::Warning);
        QTest::newRow("no right choice") << Change([](Exam &e, QStringList &) { q(e, 0).ChoicesItems[1].IsCorrect = false; })
                                         << int(Kind::NoRightChoice) << error << 0 << -1;
        // Choice 1 is right already, so choice 3 makes two. This is a warning, so hasErrors must
        // stay false.
        QTest::newRow("several right in a single choice")
            << Change([](Exam &e, QStringList &) { q(e, 0).ChoicesItems[3].IsCorrect = true; })
            << int(Kind::SeveralRightChoices) << warning << 0 << -1;
        QTest::newRow("multiple choice without a right one") << Change([](Exam &e, QStringList &) {
            for (ChoicesItems &c : q(e, 1).ChoicesItems)
                c.IsCorrect = false;
        }) << int(Kind::NoRightChoice) << error << 1 << -1;
        // Text made of spaces alone counts as empty.
        QTest::newRow("empty choice") << Change([](Exam &e, QStringList &) { q(e, 1).ChoicesItems[3].ChoiceText = QStringLiteral("  "); })
                                      << int(Kind::EmptyChoice) << error << 1 << 3;
        // ID 1 belongs to question 0, yet the problem is reported for the later question that
        // repeats it.
        QTest::newRow("duplicate ID") << Change([](Exam &e, QStringList &) { q(e, 3).ID = 1; })
                                      << int(Kind::DuplicateId) << error << 3 << -1;
        QTest::newRow("missing ID") << Change([](Exam &e, QStringList &) { q(e, 4).ID.reset(); })
                                    << int(Kind::MissingId) << error << 4 << -1;
        // A line break between spaces shows the reader nothing, so markup alone doesn't count as
        // text.
        QTest::newRow("empty question text") << Change([](Exam &e, QStringList &) { q(e, 4).AskHtml = QStringLiteral(" <br/> "); })
                                             << int(Kind::EmptyQuestionText) << error << 4 << -1;
        QTest::newRow("picture line names a missing file")
            << Change([](Exam &e, QStringList &) { q(e, 4).AskHtml = QStringLiteral("See<br/>") + pictureLine("gone.jpg"); })
            << int(Kind::MissingPicture) << error << 4 << -1;
        // The exam still lists the picture; only the folder lacks it. The problem goes to the
        // question whose tile needs it.
        QTest::newRow("missing tile picture") << Change([](Exam &, QStringList &files) { files.removeAll("tile_x.jpg"); })
                                              << int(Kind::MissingPicture) << error << 3 << -1;
        QTest::newRow("unused picture") << Change([](Exam &, QStringList &files) { files.append("left-over.jpg"); })
                                        << int(Kind::UnusedPicture) << warning << -1 << -1;
        QTest::newRow("area outside its picture") << Change([](Exam &e, QStringList &) {
            HotAreaSet set = HotAreaSet::read(q(e, 2));
            // The right edge lies at 550 + 100 = 650, past the width of 600. The top stays at 60,
            // so no shared top is reported as well.
            set.areas[1].rect = QRect(550, 60, 100, 40);
            set.writeTo(q(e, 2));
        }) << int(Kind::AreaOutsidePicture) << error << 2 << 1;
        QTest::newRow("two areas share a top") << Change([](Exam &e, QStringList &) {
            HotAreaSet set = HotAreaSet::read(q(e, 2));
            // Moves the top from 60 to 10, the top of the first area. The move to the left edge
            // 300 keeps the two areas apart, so the top is what they share.
            set.areas[1].rect.moveTop(10);
            set.areas[1].rect.moveLeft(300);
            set.writeTo(q(e, 2));
        }) << int(Kind::SharedAreaTop) << error << 2 << 1;
        QTest::newRow("no right area") << Change([](Exam &e, QStringList &) {
            HotAreaSet set = HotAreaSet::read(q(e, 2));
            set.areas[0].right = false;
            set.writeTo(q(e, 2));
        }) << int(Kind::NoRightArea) << error << 2 << -1;
        // Without a width every area would lie outside, but just the missing size is to be
        // reported, not the areas as well.
        QTest::newRow("picture without size") << Change([](Exam &e, QStringList &) { AnswerPicture::ensure(q(e, 2)).Width = 0; })
                                              << int(Kind::PictureWithoutSize) << error << 2 << -1;
        QTest::newRow("no answer picture") << Change([](Exam &e, QStringList &) { q(e, 2).ImagesItems.clear(); })
                                           << int(Kind::NoAnswerPicture) << error << 2 << -1;
        QTest::newRow("box outside its picture") << Change([](Exam &e, QStringList &) {
            DragDropSet set = DragDropSet::read(q(e, 3));
            // The bottom edge lies at 280 + 40 = 320, past the height of 300.
            set.boxes[0].rect = QRect(300, 280, 100, 40);
            set.writeTo(q(e, 3));
        }) << int(Kind::AreaOutsidePicture) << error << 3 << 0;
        QTest::newRow("box without a tile") << Change([](Exam &e, QStringList &) {
            DragDropSet set = DragDropSet::read(q(e, 3));
            set.boxes[0].label = QStringLiteral("Y");
            // Relabelling box 0 would leave tile X without a box, a second problem. This new box
            // takes the tile, so box 0 is the one thing wrong.
            set.boxes.append({"X", QRect(300, 100, 100, 40)});
            set.writeTo(q(e, 3));
        }) << int(Kind::BoxWithoutTile) << error << 3 << 0;
        QTest::newRow("tile without a box is a distractor") << Change([](Exam &e, QStringList &files) {
            DragDropSet set = DragDropSet::read(q(e, 3));
            // Uses the picture of the first tile again, so no file is missing. The new tile has
            // position 1, the item expected below.
            set.tiles.append({"Spare", "tile_x", QRect(10, 100, 100, 40)});
            set.writeTo(q(e, 3));
            Q_UNUSED(files);
        }) << int(Kind::TileWithoutBox) << warning << 3 << 1;
        QTest::newRow("unequal pairs") << Change([](Exam &e, QStringList &) {
            // Takes an entry out of the stored coordinates directly, without going through
            // DragDropSet. The mismatch is reported for the question, with no single tile or box
            // named.
            AnswerPicture::ensure(q(e, 3)).PlacedCoordinates.removeLast();
        }) << int(Kind::UnequalPairs) << warning << 3 << -1;
        QTest::newRow("unique code with a slash") << Change([](Exam &e, QStringList &) { e.UniqueCode = QStringLiteral("a/b"); })
                                                  << int(Kind::InvalidUniqueCode) << error << -1 << -1;
        QTest::newRow("no unique code") << Change([](Exam &e, QStringList &) { e.UniqueCode = QStringLiteral("  "); })
                                        << int(Kind::InvalidUniqueCode) << error << -1 << -1;
    }

    void eachProblemIsFound()
    {
        QFETCH(Change, change);
        QFETCH(int, kind);
        QFETCH(int, severity);
        QFETCH(int, question);
        QFETCH(int, item);
        // Built anew for each row, so a change made in one row can't reach the next.
        Exam exam = soundExam();
        QStringList files = soundFiles;
        change(exam, files);
        const DesignProblems problems = DesignChecks::run(exam, files);
        // A second problem fails the row even if the expected one is there. QCOMPARE returns on a
        // mismatch, so first() below isn't reached with an empty list.
        QCOMPARE(problems.size(), 1);
        const DesignProblem &problem = problems.first();
        QCOMPARE(int(problem.kind), kind);
        QCOMPARE(int(problem.severity), severity);
        QCOMPARE(problem.question, question);
        QCOMPARE(problem.item, item);
        // Holds for both severities: true in the error rows, false in the warning rows.
        QCOMPARE(DesignChecks::hasErrors(problems), severity == int(Severity::Error));
    }

    void theSharedTopFixClearsTheProblem()
    {
        Exam exam = soundExam();
        HotAreaSet set = HotAreaSet::read(q(exam, 2));
        set.areas[1].rect.moveTop(10);
        set.writeTo(q(exam, 2));
        QVERIFY(DesignChecks::hasErrors(DesignChecks::run(exam, soundFiles)));
        // The set in memory still matches what was written, so the fix starts from the shared
        // tops. The empty result below also shows that it pushes no area out of the picture.
        set.withDistinctTops().writeTo(q(exam, 2));
        QVERIFY(DesignChecks::run(exam, soundFiles).isEmpty());
    }

    void aLargeExamIsCheckedWhole()
    {
        Exam exam;
        exam.UniqueCode = QStringLiteral("large");
        const Exam sound = soundExam();
        for (int i = 0; i < 2000; ++i) {
            // Copies the question, not the pointer; otherwise the IDs set below would all land in
            // the same two questions. Positions 0 and 1 are the choice questions, which need no
            // pictures, so the folder list can be empty.
            auto copy = std::make_shared<Questions>(*sound.Questions.at(i % 2));
            copy->ID = i + 1;
            exam.Questions.append(copy);
        }
        // ID 7 belongs to position 6. Reporting the repeat at position 1999 shows that the check
        // reaches the last question and remembers IDs from the start.
        exam.Questions[1999]->ID = 7;
        const DesignProblems problems = DesignChecks::run(exam, {});
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.first().question, 1999);
    }
};

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TstDesignChecks)
#include "tst_designchecks.moc"
