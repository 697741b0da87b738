// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ShownLabel.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Names the same file as the PictureName in answerImage(). Drag and drop questions get their ids
// only when their text shows that picture, so the two names have to stay equal.
const QString boardLine = QStringLiteral("<img src=\"[HTTPPATH]board.png\" />");

ChoicesItems choice(const QString &label, std::optional<bool> correct)
{
    ChoicesItems c;
    c.ChoiceLabel = label;
    c.IsCorrect = correct;
    return c;
}

Coordinate coordinate(const QString &label, qint64 y)
{
    Coordinate c;
    c.Label = label;
    c.PlaceX = 10;
    c.PlaceY = y;
    c.SizeWidth = 100;
    c.SizeHeight = 40;
    return c;
}

// Category 2 is what makes scoring take the image for the answer image. The lists are taken by
// value and moved in.
ImagesItems answerImage(QList<Coordinate> selected, QList<Coordinate> placed)
{
    ImagesItems image;
    image.Category = 2;
    image.PictureName = QStringLiteral("board.png");
    image.Width = 600;
    image.Height = 300;
    image.SelectedCoordinates = std::move(selected);
    image.PlacedCoordinates = std::move(placed);
    return image;
}

// One question of each kind. Single choice: B right. Multiple choice: A and C right. Hot area:
// the area at PlaceY 120 expected. Drag and drop: labels A, -, B and targets A, -, B (the odd
// ones take no part), its text showing the board.
QuestionPtr question(const QString &kind)
{
    // A new object on each call, so no answer carries over from one row to the next.
    auto q = std::make_shared<Questions>();
    if (kind == "single") {
        q->QuestionType = Questions::singleChoice;
        q->ChoicesItems = {choice("A", false), choice("B", true), choice("C", std::nullopt)};
    } else if (kind == "multiple") {
        q->QuestionType = Questions::multipleChoice;
        // D has no IsCorrect, to show how such a choice counts when it is ticked along with the
        // right ones.
        q->ChoicesItems = {choice("A", true), choice("B", false), choice("C", true), choice("D", std::nullopt)};
    } else if (kind == "hot") {
        q->QuestionType = Questions::hotArea;
        // The first selectable area shares PlaceY 120 with the correct one, so \"area 0\" is the
        // right click and \"area 1\" would be a wrong one.
        q->ImagesItems = {answerImage({coordinate("", 120), coordinate("", 300)}, {coordinate("", 120)})};
    } else {
        q->QuestionType = Questions::dragAndDrop;
        q->AskHtml = "Drag each tile.<br/>" + boardLine;
        // A marker: \"answer carried\" in a row shows that the steps left questionAnswer alone,
        // \"answer -\" that they cleared it.
        q->questionAnswer = QStringLiteral("carried");
        q->ImagesItems = {answerImage({coordinate("A", 10), coordinate("X", 10), coordinate("B", 60)},
                                      {coordinate("A", 10), coordinate("X", 10), coordinate("B", 60)})};
    }
    return q;
}

// One character per coordinate in list order, x for set and a dot for not set: the first of two
// clicked gives \"x.\".
QString flags(const QList<Coordinate> &list, bool Coordinate::*field)
{
    QString shown;
    for (const Coordinate &c : list)
        shown += c.*field ? QLatin1Char('x') : QLatin1Char('.');
    return shown;
}

// Shows an absent value as \"-\" and an empty text as nothing, so the two can be told apart in a
// row.
QString text(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("-"));
}

// What the answering steps write, in one line.
QString describe(const Questions &q)
{
    QStringList parts;
    // A missing type becomes -1 and falls to the default branch with drag and drop. That branch
    // and the hot area one read ImagesItems[0], so such a question needs at least one image.
    switch (q.QuestionType.value_or(-1)) {
    case Questions::singleChoice:
    case Questions::multipleChoice: {
        QString checked;
        for (const ChoicesItems &c : q.ChoicesItems)
            checked += c.isChecked ? QLatin1Char('x') : QLatin1Char('.');
        QStringList selected;
        // The plus is the isChecked of the copy in selectedOptions, which is separate from the
        // flag of the row it was copied from; \"checked\" shows the latter.
        for (const ChoicesItems &c : q.selectedOptions)
            selected.append(ShownLabel::of(c) + (c.isChecked ? "+" : ""));
        parts << "checked " + checked << "option " + (q.selectedOption ? ShownLabel::of(*q.selectedOption) : "-")
              << "options " + selected.join(',');
        break;
    }
    case Questions::hotArea:
        parts << "chosen " + flags(q.ImagesItems[0].SelectedCoordinates, &Coordinate::clicked)
              << "correct " + flags(q.ImagesItems[0].PlacedCoordinates, &Coordinate::clicked);
        break;
    default: {
        const ImagesItems &image = q.ImagesItems[0];
        QStringList labels, targets;
        // A label reads id>targetId, a target id<targetId:receiveLabel. With tile 0 on target 0
        // they read \"0>2\" and \"0<0:A\".
        for (const Coordinate &c : image.SelectedCoordinates)
            labels << text(c.id) + ">" + text(c.targetId);
        for (const Coordinate &c : image.PlacedCoordinates)
            targets << text(c.id) + "<" + text(c.targetId) + ":" + text(c.receiveLabel);
        parts << "labels " + labels.join(' ') << "targets " + targets.join(' ') << "answer " + text(q.questionAnswer);
    }
    }
    // Added only when set, so rows without a mark end at the answer. An empty options list leaves
    // a trailing space, hence the two spaces before the bar in the \"mark\" row.
    if (q.marked)
        parts << "marked";
    return parts.join(" | ");
}

bool correct(const QuestionPtr &q)
{
    return ExamScoringService::outcome(*q) == QuestionOutcome::correct;
}

// One instance serves the whole process, so a run left in it would reach the next row; cleanup()
// resets it.
ExamSessionService &session()
{
    return ExamSessionService::instance();
}

// Takes one step, written "choose 1", "toggle 2", "area 0" / "correct area 0", "tile 0 2",
// "take back", "mark", "show"; "at 3 ..." takes it at another position.
void take(const QString &step)
{
    QStringList words = step.split(' ');
    qint64 position = 0;
    if (words.first() == "at") {
        // \"at 1 choose 1\" gives position 1, and dropping the first two words leaves \"choose 1\"
        // to be read like a step without a position.
        position = words.at(1).toLongLong();
        words = words.mid(2);
    }
    // Counts words after the \"at\" prefix is gone. The index is 1 for most steps but 2 for
    // \"correct area 0\", where the verb is followed by one more word.
    const auto number = [&words](int i) { return words.at(i).toInt(); };
    // An unknown verb ends in QFAIL, which records the failure and returns from take() only.
    const QString verb = words.first();
    if (verb == "choose")
        session().chooseChoice(position, number(1));
    else if (verb == "toggle")
        session().toggleChoice(position, number(1));
    else if (verb == "area")
        session().toggleArea(position, HotAreaList::selectable, number(1));
    else if (verb == "correct")
        session().toggleArea(position, HotAreaList::correct, number(2));
    else if (verb == "tile")
        session().placeTile(position, number(1), number(2));
    else if (verb == "take")
        session().takeBackTiles(position);
    else if (verb == "mark")
        session().toggleMark(position);
    else if (verb == "show")
        session().showQuestion(position);
    else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

// The answering steps of the run session, without widgets: what each step writes into the run's
// question, that each change is signalled once with its position, and how the result scores.
class TestAnswerSteps : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after every row of a table, so each row gets its
    // own environment and an empty session.
    void init();
    void cleanup();
    void steps_data();
    void steps();
    void shownQuestionIsPrepared_data();
    void shownQuestionIsPrepared();
    void viewsGetTheRunsQuestionReadOnly();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestAnswerSteps::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestAnswerSteps::cleanup()
{
    // The session outlives the row, so it lets go of its run first, while the environment is still
    // there.
    session().reset();
    m_env.reset();
}

void TestAnswerSteps::steps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    // The number of answerChanged signals expected from all steps together; \"show\" adds none.
    QTest::addColumn<int>("signalled");
    QTest::addColumn<bool>("scoresRight");

    QTest::newRow("single: B") << "single" << QStringList{"choose 1"} << "checked .x. | option B | options " << 1 << true;
    // The second click turns the row's isChecked off but leaves selectedOption at B. The question
    // still scores right, as scoring goes by selectedOption.
    QTest::newRow("single: B twice flips only its isChecked")
        << "single" << QStringList{"choose 1", "choose 1"} << "checked ... | option B | options " << 2 << true;
    // Choosing A does not clear the flag of B, so both rows read x; only selectedOption moves on.
    QTest::newRow("single: B then A") << "single" << QStringList{"choose 1", "choose 0"}
                                      << "checked xx. | option A | options " << 2 << false;
    QTest::newRow("single: C without IsCorrect scores right")
        << "single" << QStringList{"choose 2"} << "checked ..x | option C | options " << 1 << true;
    // Three choices have the indices 0 to 2; 3 and -1 are refused without a signal.
    QTest::newRow("single: no such choice") << "single" << QStringList{"choose 3", "choose -1"}
                                            << "checked ... | option - | options " << 0 << false;

    // C is ticked first, yet the selection lists A before C: it follows the rows, not the clicks.
    QTest::newRow("multiple: C then A, kept in row order")
        << "multiple" << QStringList{"toggle 2", "toggle 0"} << "checked x.x. | option - | options A+,C+" << 2 << true;
    QTest::newRow("multiple: A ticked and unticked")
        << "multiple" << QStringList{"toggle 0", "toggle 0"} << "checked .... | option - | options " << 2 << false;
    // A ticked choice without IsCorrect spoils a multiple choice answer, while the same kind of
    // choice scores right in single choice.
    QTest::newRow("multiple: A, C and D") << "multiple" << QStringList{"toggle 0", "toggle 2", "toggle 3"}
                                          << "checked x.xx | option - | options A+,C+,D+" << 3 << false;

    QTest::newRow("hot: the expected area") << "hot" << QStringList{"area 0"} << "chosen x. | correct ." << 1 << true;
    QTest::newRow("hot: clicked twice") << "hot" << QStringList{"area 0", "area 0"} << "chosen .. | correct ." << 2 << false;
    // The click lands on the correct area's own flag and is signalled, but it is no answer: no
    // selectable area is clicked.
    QTest::newRow("hot: a shown correct area takes the click")
        << "hot" << QStringList{"correct area 0"} << "chosen .. | correct x" << 1 << false;
    // There are two selectable areas and one correct one, so index 2 and index 1 are each one past
    // the end.
    QTest::newRow("hot: no such area") << "hot" << QStringList{"area 2", "correct area 1"} << "chosen .. | correct ." << 0
                                       << false;

    // The labels and targets at even indices get their own index as id. In targetId a target holds
    // 0 for tile 0 and 1 for tile 2; a label holds 2 for target 0 and 3 for target 2.
    QTest::newRow("drag: each tile on its target")
        << "drag" << QStringList{"show", "tile 0 0", "tile 2 2"}
        << "labels 0>2 ->- 2>3 | targets 0<0:A -<-:- 2<1:B | answer carried" << 2 << true;
    QTest::newRow("drag: swapped") << "drag" << QStringList{"show", "tile 0 2", "tile 2 0"}
                                   << "labels 0>3 ->- 2>2 | targets 0<1:B -<-:- 2<0:A | answer carried" << 2 << false;
    // The second step is refused because tile 0 already lies on target 0: one signal, and target 2
    // stays empty.
    QTest::newRow("drag: a placed tile stays until taken back")
        << "drag" << QStringList{"show", "tile 0 0", "tile 0 2"}
        << "labels 0>2 ->- 2>- | targets 0<0:A -<-:- 2<-:- | answer carried" << 1 << false;
    // Target 0 now holds B, but label 0 keeps its targetId of 2, so a label's targetId alone does
    // not tell what a target holds.
    QTest::newRow("drag: a target takes a new tile")
        << "drag" << QStringList{"show", "tile 0 0", "tile 2 0"}
        << "labels 0>2 ->- 2>2 | targets 0<1:B -<-:- 2<-:- | answer carried" << 2 << false;
    // Taking back clears the targetId on both sides, the received label and questionAnswer, but
    // keeps the ids. It is signalled once for the whole question.
    QTest::newRow("drag: taken back") << "drag" << QStringList{"show", "tile 0 0", "take back"}
                                      << "labels 0>- ->- 2>- | targets 0<-:- -<-:- 2<-:- | answer -" << 2 << false;
    // The first step takes an odd tile, the second names an odd target; both are refused.
    QTest::newRow("drag: odd indices take no part") << "drag" << QStringList{"show", "tile 1 0", "tile 0 1"}
                                                    << "labels 0>- ->- 2>- | targets 0<-:- -<-:- 2<-:- | answer carried"
                                                    << 0 << false;
    // Ids come with showing: tiles placed on a question never shown count for nothing.
    QTest::newRow("drag: never shown counts wrong")
        << "drag" << QStringList{"tile 0 0", "tile 2 2"}
        << "labels ->2 ->- ->3 | targets -<0:A -<-:- -<1:B | answer carried" << 2 << false;

    // Marking goes through the same signal as answering, although it leaves the answer as it was.
    QTest::newRow("mark") << "single" << QStringList{"mark"} << "checked ... | option - | options  | marked" << 1 << false;
    QTest::newRow("mark twice") << "single" << QStringList{"mark", "mark"} << "checked ... | option - | options " << 2
                                << false;
    // The run holds one question, so only position 0 exists; 1 and -1 are ignored.
    QTest::newRow("outside the run nothing changes")
        << "single" << QStringList{"at 1 choose 1", "at -1 mark", "at 1 show"} << "checked ... | option - | options " << 0
        << false;
}

void TestAnswerSteps::steps()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    QFETCH(int, signalled);
    QFETCH(bool, scoresRight);

    const QuestionPtr q = question(kind);
    Exam exam;
    exam.Questions = {q};
    // The run is started before the spy is set up, so only signals from the steps are counted.
    RunSteps::continueAt(exam, 0, m_env->path("imgs"));
    QSignalSpy changed(&session(), &ExamSessionService::answerChanged);
    for (const QString &step : std::as_const(steps))
        take(step);

    // The test keeps its own pointer to the question and reads the steps' effect straight from it.
    // This works because the run holds the same object, not a copy.
    QCOMPARE(describe(*q), written);
    QCOMPARE(changed.count(), signalled);
    for (const QList<QVariant> &signal : std::as_const(changed))
        QCOMPARE(signal.at(0).toLongLong(), 0);
    // Scored from what the steps wrote, with the same outcome() that the scoring service uses for
    // a run.
    QCOMPARE(correct(q), scoresRight);
}

void TestAnswerSteps::shownQuestionIsPrepared_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("askHtml");
    QTest::addColumn<QString>("written");

    QTest::newRow("drag: ids where the board is shown")
        << "drag" << "Drag.<br/>" + boardLine << "labels 0>- ->- 2>- | targets 0<-:- -<-:- 2<-:- | answer carried";
    // Without the picture in the text no ids are given out, so drag and drop scoring would treat
    // the question as never shown.
    QTest::newRow("drag: no ids when the text does not show the board")
        << "drag" << "Drag, without a picture." << "labels ->- ->- ->- | targets -<-:- -<-:- -<-:- | answer carried";
    // The stored copies come as C, A and unticked. Showing ticks rows A and C and rebuilds the
    // list in row order with ticked entries.
    QTest::newRow("multiple: the stored selection follows the rows")
        << "multiple" << "" << "checked x.x. | option - | options A+,C+";
    // The stored selection stays C, and its row is not ticked: only multiple choice has its flags
    // brought in line.
    QTest::newRow("single: nothing changes") << "single" << "" << "checked ... | option C | options ";
}

void TestAnswerSteps::shownQuestionIsPrepared()
{
    QFETCH(QString, kind);
    QFETCH(QString, askHtml);
    QFETCH(QString, written);

    const QuestionPtr q = question(kind);
    // Replaces the text that question() set, so each drag row decides for itself whether the board
    // is shown.
    q->AskHtml = askHtml;
    // Copies read back from a stored run, in another order and unchecked.
    if (kind == "multiple")
        q->selectedOptions = {choice("C", true), choice("A", true)};
    if (kind == "single")
        q->selectedOption = choice("C", std::nullopt);
    Exam exam;
    exam.Questions = {q};
    RunSteps::continueAt(exam, 0, m_env->path("imgs"));
    QSignalSpy changed(&session(), &ExamSessionService::answerChanged);

    // Showing hands out the run's own question, not a prepared copy.
    QCOMPARE(session().showQuestion(0).get(), q.get());
    QCOMPARE(describe(*q), written);
    // Shown again, nothing more changes; showing is not answering.
    session().showQuestion(0);
    QCOMPARE(describe(*q), written);
    // A view may show a question as often as it likes without the run looking answered.
    QCOMPARE(changed.count(), 0);
}

void TestAnswerSteps::viewsGetTheRunsQuestionReadOnly()
{
    const QuestionPtr q = question("single");
    Exam exam;
    exam.Questions = {q};
    RunSteps::continueAt(exam, 0);
    // Fetched before the choice is made, so that the last check can show the change through this
    // same pointer.
    const ConstQuestionPtr read = session().question(0);
    QCOMPARE(read.get(), q.get());
    // One question means one valid position; beyond either end the pointer is null, and callers
    // have to test it.
    QVERIFY(!session().question(1));
    QVERIFY(!session().question(-1));
    // Returns true when the choice was taken; here B, at index 1.
    QVERIFY(session().chooseChoice(0, 1));
    // The pointer is read-only but not a snapshot: it sees the selection made after it was
    // fetched.
    QCOMPARE(ShownLabel::of(read->selectedOption.value()), QStringLiteral("B"));
}

// The session runs without widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAnswerSteps)
#include "tst_answersteps.moc"
