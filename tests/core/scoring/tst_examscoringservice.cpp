// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/ExamScoringService.h"
#include "core/scoring/ScoreText.h"
#include "core/store/ExamHistory.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace {

using OptBool = std::optional<bool>;
using OptInt = std::optional<qint64>;
using OptText = std::optional<QString>;

// The optional lets a row leave IsCorrect out altogether, which scoring treats differently from
// false.
ChoicesItems choice(const QString &label, OptBool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.IsCorrect = isCorrect;
    return item;
}

// Sets only what hot area scoring is tested on here: PlaceY to match by, and the click. Correct
// areas are built with the click left false.
Coordinate area(OptInt placeY, bool clicked = false)
{
    Coordinate coordinate;
    coordinate.PlaceY = placeY;
    coordinate.clicked = clicked;
    return coordinate;
}

// Fills id, not targetId: the id is what tells scoring that a target has been shown.
Coordinate target(OptText id, OptText label, OptText received)
{
    Coordinate coordinate;
    coordinate.id = id;
    coordinate.Label = label;
    coordinate.receiveLabel = received;
    return coordinate;
}

// An empty category stands for an image whose Category is absent. In hot area images the selected
// list holds the areas to click and the placed list the correct ones.
ImagesItems image(OptInt category, QList<Coordinate> selected = {}, QList<Coordinate> placed = {})
{
    ImagesItems item;
    item.Category = category;
    item.SelectedCoordinates = selected;
    item.PlacedCoordinates = placed;
    return item;
}

Questions question(OptInt type)
{
    Questions q;
    q.QuestionType = type;
    return q;
}

using OptOutcome = std::optional<QuestionOutcome>;

// The question's outcome in a run of its own; nothing when the run's count disagrees with it.
OptOutcome outcomeOf(const Questions &q)
{
    // The run gets a copy of the question, so scoring it cannot touch the caller's object. The
    // outcome is then worked out both by score() and by outcome(), and the two have to agree.
    Exam exam;
    exam.Questions.append(std::make_shared<Questions>(q));
    const ExamScoringResult result = ExamScoringService().score(exam);
    if (result.outcomes.size() != 1 || result.outcomes[0] != ExamScoringService::outcome(q))
        return std::nullopt;
    // Only an incorrect outcome may raise the count to 1; a correct or notScored one has to leave
    // it at 0.
    if (result.incorrectCount != (result.outcomes[0] == QuestionOutcome::incorrect ? 1 : 0))
        return std::nullopt;
    return result.outcomes[0];
}

// Returns the optional type so that it compares directly with outcomeOf(). The value is always
// set, so the empty result of a disagreement fails the row whatever the row expects.
OptOutcome judged(bool correct)
{
    return correct ? QuestionOutcome::correct : QuestionOutcome::incorrect;
}

} // namespace

// These have to stand outside the unnamed namespace, because the macro specialises a Qt template
// at global scope. The aliases are still visible here.
Q_DECLARE_METATYPE(OptBool)
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(OptOutcome)

class TestExamScoringService : public QObject
{
    Q_OBJECT

private slots:
    void singleChoice_data();
    void singleChoice();
    void multipleChoice_data();
    void multipleChoice();
    void hotArea_data();
    void hotArea();
    void dragDrop_data();
    void dragDrop();
    void notScored_data();
    void notScored();
    void answerImageIsLastOfCategoryTwo();
    void countsAcrossRun();
    void scoreAndText_data();
    void scoreAndText();
    void scoreText_data();
    void scoreText();
};

void TestExamScoringService::singleChoice_data()
{
    // Separates the last two rows, which both carry an empty OptBool: one has a selected choice
    // without IsCorrect, the other has no selection.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<OptBool>("selectedIsCorrect");
    QTest::addColumn<bool>("correct");
    QTest::newRow("right choice") << true << OptBool(true) << true;
    QTest::newRow("wrong choice") << true << OptBool(false) << false;
    QTest::newRow("choice without IsCorrect counts as right") << true << OptBool() << true;
    QTest::newRow("nothing selected") << false << OptBool() << false;
}

void TestExamScoringService::singleChoice()
{
    QFETCH(bool, answered);
    QFETCH(OptBool, selectedIsCorrect);
    QFETCH(bool, correct);
    Questions q = question(Questions::singleChoice);
    // A is stored as wrong here, yet the first row selects an A marked right and expects a correct
    // outcome. Scoring therefore has to read the IsCorrect of selectedOption, not look the label
    // up in the list.
    q.ChoicesItems = {choice("A", false), choice("B", true)};
    if (answered)
        q.selectedOption = choice("A", selectedIsCorrect);
    QCOMPARE(outcomeOf(q), judged(correct));
}

void TestExamScoringService::multipleChoice_data()
{
    // Choices A to D; the bool list says which are correct.
    QTest::addColumn<QList<bool>>("correctChoices");
    // Indices into A to D, in the order in which they are selected.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("correct");
    const QList<bool> aAndC{true, false, true, false};
    QTest::newRow("A and C") << aAndC << QList<int>{0, 2} << true;
    // The selection is compared as a set: {2, 0} is as right as {0, 2}.
    QTest::newRow("C and A, other order") << aAndC << QList<int>{2, 0} << true;
    QTest::newRow("A alone") << aAndC << QList<int>{0} << false;
    // One choice too many makes the answer wrong, even with both correct ones in it.
    QTest::newRow("A, C and D") << aAndC << QList<int>{0, 2, 3} << false;
    QTest::newRow("A and D") << aAndC << QList<int>{0, 3} << false;
    QTest::newRow("nothing") << aAndC << QList<int>{} << false;
    const QList<bool> none{false, false, false, false};
    // Nothing selected and nothing correct would match as empty sets, but a question left without
    // a selection is still incorrect.
    QTest::newRow("no correct choice, nothing selected") << none << QList<int>{} << false;
    QTest::newRow("no correct choice, one selected") << none << QList<int>{1} << false;
}

void TestExamScoringService::multipleChoice()
{
    QFETCH(QList<bool>, correctChoices);
    QFETCH(QList<int>, selected);
    QFETCH(bool, correct);
    Questions q = question(Questions::multipleChoice);
    const QStringList labels{"A", "B", "C", "D"};
    for (int i = 0; i < labels.size(); ++i)
        q.ChoicesItems.append(choice(labels[i], correctChoices[i]));
    // selectedOptions holds copies of the choices, so they have to be taken after the loop above
    // has filled ChoicesItems.
    for (int index : selected)
        q.selectedOptions.append(q.ChoicesItems[index]);
    QCOMPARE(outcomeOf(q), judged(correct));
}

void TestExamScoringService::hotArea_data()
{
    // The PlaceY values of the areas that are clicked; hotArea() turns them into flags on the
    // three selectable areas.
    QTest::addColumn<QList<qint64>>("clicked");
    QTest::addColumn<bool>("correct");
    // Correct areas at 120 and 300; selectable areas at 50, 120 and 300.
    QTest::newRow("both") << QList<qint64>{120, 300} << true;
    // Unlike an extra choice in a multiple choice question, an extra click costs nothing: 120 and
    // 300 are both clicked, and 50 is ignored.
    QTest::newRow("both and a third") << QList<qint64>{50, 120, 300} << true;
    QTest::newRow("only one") << QList<qint64>{120} << false;
    QTest::newRow("wrong one only") << QList<qint64>{50} << false;
    QTest::newRow("none") << QList<qint64>{} << false;
}

void TestExamScoringService::hotArea()
{
    QFETCH(QList<qint64>, clicked);
    QFETCH(bool, correct);
    Questions q = question(Questions::hotArea);
    QList<Coordinate> selectable;
    for (qint64 y : {50, 120, 300})
        selectable.append(area(y, clicked.contains(y)));
    // The image of category 1 comes along to show that it is passed over; the areas are read from
    // the one of category 2.
    q.ImagesItems = {image(1), image(2, selectable, {area(120), area(300)})};
    QCOMPARE(outcomeOf(q), judged(correct));
}

void TestExamScoringService::dragDrop_data()
{
    // The three lists run in parallel, one entry per target, and dragDrop() indexes all of them by
    // the length of ids. A row with a shorter labels or received list would read past its end.
    QTest::addColumn<QList<OptText>>("ids");
    QTest::addColumn<QList<OptText>>("labels");
    QTest::addColumn<QList<OptText>>("received");
    QTest::addColumn<bool>("correct");
    const QList<OptText> ids{OptText("0"), OptText("1")};
    const QList<OptText> labels{OptText("Router"), OptText("Switch")};
    QTest::newRow("every label right") << ids << labels << QList<OptText>{"Router", "Switch"} << true;
    QTest::newRow("one wrong") << ids << labels << QList<OptText>{"Router", "Router"} << false;
    QTest::newRow("swapped") << ids << labels << QList<OptText>{"Switch", "Router"} << false;
    QTest::newRow("one missing") << ids << labels << QList<OptText>{"Router", OptText()} << false;
    QTest::newRow("nothing dropped") << ids << labels << QList<OptText>{OptText(), OptText()} << false;
    // The run session gives the targets their ids when the question is first shown: targets
    // none of which has an id were never shown, and are unanswered.
    QTest::newRow("never shown") << QList<OptText>{OptText(), OptText()} << labels
                                 << QList<OptText>{OptText(), OptText()} << false;
    // The labels received are right, but with no id on either target the question still counts as
    // unanswered.
    QTest::newRow("never shown, labels stored as right")
        << QList<OptText>{OptText(), OptText()} << labels << QList<OptText>{"Router", "Switch"} << false;
    // As soon as one target has an id, those without one are skipped: \"Wrong\" against \"Switch\"
    // does not matter here.
    QTest::newRow("only targets with id count")
        << QList<OptText>{OptText("0"), OptText()} << labels << QList<OptText>{"Router", "Wrong"} << true;
    // Both sides are compared as optionals, so an absent Label equals an absent received label.
    // The first target is right with nothing dropped on it.
    QTest::newRow("absent label, nothing dropped")
        << ids << QList<OptText>{OptText(), OptText("Switch")} << QList<OptText>{OptText(), "Switch"} << true;
    // An answer image without targets asks for nothing.
    QTest::newRow("no targets at all") << QList<OptText>{} << QList<OptText>{} << QList<OptText>{} << true;
}

void TestExamScoringService::dragDrop()
{
    QFETCH(QList<OptText>, ids);
    QFETCH(QList<OptText>, labels);
    QFETCH(QList<OptText>, received);
    QFETCH(bool, correct);
    Questions q = question(Questions::dragAndDrop);
    QList<Coordinate> targets;
    for (int i = 0; i < ids.size(); ++i)
        targets.append(target(ids[i], labels[i], received[i]));
    // The list of labels to drag stays empty: the outcome is read from the targets alone.
    q.ImagesItems = {image(2, {}, targets)};
    QCOMPARE(outcomeOf(q), judged(correct));
}

void TestExamScoringService::notScored_data()
{
    QTest::addColumn<OptInt>("type");
    QTest::addColumn<OptOutcome>("outcome");
    // A type that scoring does not know, or none at all, gives notScored and not incorrect, so it
    // stays out of the incorrect count.
    QTest::newRow("type 4") << OptInt(4) << OptOutcome(QuestionOutcome::notScored);
    QTest::newRow("type -1") << OptInt(-1) << OptOutcome(QuestionOutcome::notScored);
    QTest::newRow("no type") << OptInt() << OptOutcome(QuestionOutcome::notScored);
    // Picture questions without an answer image cannot be right.
    QTest::newRow("hot area, no answer image") << OptInt(Questions::hotArea) << OptOutcome(QuestionOutcome::incorrect);
    QTest::newRow("drag and drop, no answer image")
        << OptInt(Questions::dragAndDrop) << OptOutcome(QuestionOutcome::incorrect);
}

void TestExamScoringService::notScored()
{
    QFETCH(OptInt, type);
    QFETCH(OptOutcome, outcome);
    Questions q = question(type);
    // Neither image is of category 2: one has category 1, the other none. Both hold a right click
    // at 10, so the hot area row would come out correct if either were taken for the answer image.
    q.ImagesItems = {image(1, {area(10, true)}, {area(10)}), image(OptInt(), {area(10, true)}, {area(10)})};
    QCOMPARE(outcomeOf(q), outcome);
}

void TestExamScoringService::answerImageIsLastOfCategoryTwo()
{
    Questions q = question(Questions::hotArea);
    // The first answer image holds a right click, but only the last one counts.
    q.ImagesItems = {image(2, {area(10, true)}, {area(10)}), image(2, {area(10, false)}, {area(10)}), image(1)};
    // The first image alone would be correct; the result is incorrect because the area of the
    // second is not clicked.
    QCOMPARE(outcomeOf(q), OptOutcome(QuestionOutcome::incorrect));
    const ImagesItems *answer = ExamScoringService::_findAnswerImage(q.ImagesItems);
    // The result points into the list that was passed, so comparing addresses tells the two images
    // of category 2 apart. Index 1 is expected, not 2, as the last image has category 1. The
    // pointer holds only while the list is unchanged.
    QVERIFY(answer == &q.ImagesItems[1]);
    // The list is a temporary, so the result may only be tested for null within this statement.
    QVERIFY(!ExamScoringService::_findAnswerImage({image(1), image(OptInt())}));

    // An area without PlaceY is the area at 0.
    q.ImagesItems = {image(2, {area(OptInt(), true)}, {area(0)})};
    QCOMPARE(outcomeOf(q), OptOutcome(QuestionOutcome::correct));
}

void TestExamScoringService::countsAcrossRun()
{
    Exam exam;
    for (int i = 0; i < 3; ++i) {
        // Each question is an object of its own, so selecting a choice in one leaves the others
        // unanswered.
        auto q = std::make_shared<Questions>(question(Questions::singleChoice));
        q->ChoicesItems = {choice("A", true), choice("B", false)};
        if (i < 2)
            q->selectedOption = q->ChoicesItems[0];
        exam.Questions.append(q);
    }
    // Type 4 is not scored, yet it keeps its place in the outcomes.
    exam.Questions.append(std::make_shared<Questions>(question(4)));
    const ExamScoringResult result = ExamScoringService().score(exam);
    // Two questions are answered right, the third has no selection and counts as incorrect, and
    // the fourth is not counted: 1, not 2.
    QCOMPARE(result.incorrectCount, 1);
    const QList<QuestionOutcome> expected{QuestionOutcome::correct, QuestionOutcome::correct, QuestionOutcome::incorrect,
                                          QuestionOutcome::notScored};
    QCOMPARE(result.outcomes, expected);
    // Positions count from 0, so the third question is 2.
    QCOMPARE(result.incorrectPositions(), QList<qsizetype>{2});
    QCOMPARE(ExamScoringService().score(Exam{}).incorrectCount, 0);
}

void TestExamScoringService::scoreAndText_data()
{
    QTest::addColumn<OptInt>("examCount");
    QTest::addColumn<OptInt>("incorrectCount");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("text");
    // (3 - 1) / 3 is 66.666... percent, rounded to two decimals.
    QTest::newRow("2 of 3") << OptInt(3) << OptInt(1) << 66.67 << "66.67";
    QTest::newRow("33 of 40") << OptInt(40) << OptInt(7) << 82.5 << "82.5";
    QTest::newRow("all right") << OptInt(40) << OptInt(0) << 100.0 << "100.0";
    // An absent incorrect count is taken as 0, which gives the full score.
    QTest::newRow("incorrect count absent") << OptInt(40) << OptInt() << 100.0 << "100.0";
    QTest::newRow("all wrong") << OptInt(3) << OptInt(3) << 0.0 << "0.0";
    QTest::newRow("exactly 80") << OptInt(5) << OptInt(1) << 80.0 << "80.0";
    QTest::newRow("1 of 3") << OptInt(3) << OptInt(2) << 33.33 << "33.33";
    // A count of 0 gives 0.0 and not the result of a division by zero; an absent count is treated
    // likewise.
    QTest::newRow("empty run") << OptInt(0) << OptInt(0) << 0.0 << "0.0";
    QTest::newRow("no count") << OptInt() << OptInt(2) << 0.0 << "0.0";
}

void TestExamScoringService::scoreAndText()
{
    QFETCH(OptInt, examCount);
    QFETCH(OptInt, incorrectCount);
    QFETCH(double, score);
    QFETCH(QString, text);
    ExamHistory record;
    record.exam_count = examCount;
    record.incorrect_count = incorrectCount;
    // QCOMPARE allows doubles only a tiny relative difference, so 66.666... would not pass for
    // 66.67: the rounding has to happen in score(), before any text is made.
    QCOMPARE(record.score(), score);
    QCOMPARE(ScoreText::format(record.score()), text);
}

void TestExamScoringService::scoreText_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("text");
    // A whole number keeps one decimal, while 82.5 is not padded to two.
    QTest::newRow("whole") << 100.0 << "100.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("two decimals") << 66.67 << "66.67";
    QTest::newRow("one decimal") << 82.5 << "82.5";
    QTest::newRow("small") << 0.01 << "0.01";
    QTest::newRow("negative") << -12.5 << "-12.5";
}

void TestExamScoringService::scoreText()
{
    QFETCH(double, score);
    QFETCH(QString, text);
    QCOMPARE(ScoreText::format(score), text);
    QCOMPARE(text.toDouble(), score);
}

// Creates a QCoreApplication, with no need for a display.
QTEST_GUILESS_MAIN(TestExamScoringService)
#include "tst_examscoringservice.moc"
