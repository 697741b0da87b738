// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamHandle.h"
#include "support/ExamBuilder.h"

#include <QSet>
#include <QtTest>

#include <stdexcept>

namespace {

// The tests count on the IDs running from 1 to count in list order, so a question with ID n sits
// at index n - 1.
QuestionList makeQuestions(int count)
{
    return ExamBuilder::singleChoice(count, QString()).Questions;
}

// An absent ID becomes -1, which is in none of the expected lists, so it shows up as a failed
// comparison.
QList<qint64> ids(const QuestionList &questions)
{
    QList<qint64> result;
    for (const QuestionPtr &question : questions)
        result.append(question->ID.value_or(-1));
    return result;
}

// Choice i carries its number in all three fields, for example "c2", "text 2" and "label 2", so a
// test can tell when a shuffle separates a label from its text.
QList<ChoicesItems> makeChoices(int count)
{
    QList<ChoicesItems> choices;
    for (int i = 0; i < count; ++i) {
        ChoicesItems choice;
        choice.ChoiceLabel = QStringLiteral("c%1").arg(i);
        choice.ChoiceText = QStringLiteral("text %1").arg(i);
        choice.showLabel = QStringLiteral("label %1").arg(i);
        choices.append(choice);
    }
    return choices;
}

// Reads the source label, which travels with its choice and therefore reveals the order after a
// shuffle.
QStringList choiceLabels(const QList<ChoicesItems> &choices)
{
    QStringList labels;
    for (const ChoicesItems &choice : choices)
        labels.append(choice.ChoiceLabel.value_or(QString()));
    return labels;
}

// Reads the label meant for display, which a shuffle rewrites by position; until then it holds the
// "label N" text from makeChoices.
QStringList shownLabels(const QList<ChoicesItems> &choices)
{
    QStringList labels;
    for (const ChoicesItems &choice : choices)
        labels.append(choice.showLabel.value_or(QString()));
    return labels;
}

} // namespace

// Exercises how a run is cut from an exam: a 1-based inclusive range picks the questions, and the
// random flag shuffles both the questions and the choices of some question types. The run shares
// its question objects with the exam, so tests compare pointers as well as IDs and build new
// questions where choices get shuffled. Random results are checked by what must hold for any
// order, or by repeating until the possible orders have been seen.
class TestExamHandle : public QObject
{
    Q_OBJECT

private slots:
    void inOrder_data();
    void inOrder();
    void zeroRangeIsUntouchedEvenWhenRandom();
    void badRange_data();
    void badRange();
    void shuffleKeepsRangeAndObjects();
    void shuffleReachesEveryOrder();
    void choicesOfShuffledQuestions_data();
    void choicesOfShuffledQuestions();
    void choicesShuffleReachesEveryOrder();
    void manyChoicesKeepDistinctLabels();
};

void TestExamHandle::inOrder_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("whole exam") << 1 << 10 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Both ends belong to the range, so 3 to 7 gives 7 - 3 + 1 = 5 questions.
    QTest::newRow("3 to 7") << 3 << 7 << QList<qint64>{3, 4, 5, 6, 7};
    QTest::newRow("single question") << 4 << 4 << QList<qint64>{4};
    QTest::newRow("last one") << 10 << 10 << QList<qint64>{10};
}

void TestExamHandle::inOrder()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<qint64>, expected);
    const QuestionList questions = makeQuestions(10);
    const QList<ChoicesItems> choices = makeChoices(4);
    for (const QuestionPtr &question : questions)
        question->ChoicesItems = choices;

    // The end of the range is passed before the start; swapping them would turn 3 to 7 into an
    // invalid range.
    const QuestionList run = ExamHandle().initExam(questions, false, end, start);
    QCOMPARE(ids(run), expected);
    for (const QuestionPtr &question : run) {
        // The same objects, not copies, and choices untouched without shuffling.
        QCOMPARE(question, questions[question->ID.value() - 1]);
        QCOMPARE(question->ChoicesItems, choices);
    }
}

// A range of 0 to 0 stands for the whole exam as it is, and it overrides the random flag for
// questions and choices alike.
void TestExamHandle::zeroRangeIsUntouchedEvenWhenRandom()
{
    const QuestionList questions = makeQuestions(6);
    const QList<ChoicesItems> choices = makeChoices(4);
    for (const QuestionPtr &question : questions)
        question->ChoicesItems = choices;
    // One shuffle can leave the order unchanged by luck, so a single pass would prove little;
    // twenty repeats make a stray shuffle show.
    for (int i = 0; i < 20; ++i) {
        const QuestionList run = ExamHandle().initExam(questions, true, 0, 0);
        QCOMPARE(run, questions);
        for (const QuestionPtr &question : run)
            QCOMPARE(question->ChoicesItems, choices);
    }
}

// The rows break the rule 1 <= start <= end <= 10 in different ways. Start 0 with end 5 is an
// error, although 0 with 0 is accepted.
void TestExamHandle::badRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("start 0") << 0 << 5;
    QTest::newRow("negative start") << -2 << 3;
    QTest::newRow("end beyond the exam") << 3 << 11;
    QTest::newRow("end before start") << 7 << 3;
}

void TestExamHandle::badRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    const QuestionList questions = makeQuestions(10);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ExamHandle().initExam(questions, false, end, start));
    // The range is checked in random mode too, so a bad one throws whatever the flag.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ExamHandle().initExam(questions, true, end, start));
}

void TestExamHandle::shuffleKeepsRangeAndObjects()
{
    const QuestionList questions = makeQuestions(10);
    const QuestionList run = ExamHandle().initExam(questions, true, 7, 3);
    QCOMPARE(run.size(), 5);
    const QList<qint64> runIds = ids(run);
    // A set ignores order, and together with the size of 5 checked above it also rules out a
    // question drawn twice.
    QCOMPARE(QSet<qint64>(runIds.cbegin(), runIds.cend()), (QSet<qint64>{3, 4, 5, 6, 7}));
    for (const QuestionPtr &question : run)
        QCOMPARE(question, questions[question->ID.value() - 1]);
    // The exam's own list keeps its order.
    QCOMPARE(ids(questions), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

void TestExamHandle::shuffleReachesEveryOrder()
{
    const QuestionList questions = makeQuestions(3);
    QSet<QList<qint64>> orders;
    // Three questions have 3! = 6 orders. The loop ends as soon as all are seen, and 600 tries
    // make missing one by chance practically impossible with a fair shuffle.
    for (int i = 0; i < 600 && orders.size() < 6; ++i)
        orders.insert(ids(ExamHandle().initExam(questions, true, 3, 1)));
    QCOMPARE(orders.size(), 6);
}

void TestExamHandle::choicesOfShuffledQuestions_data()
{
    QTest::addColumn<std::optional<qint64>>("type");
    QTest::addColumn<bool>("shuffled");
    QTest::newRow("single choice") << std::optional<qint64>(Questions::singleChoice) << true;
    QTest::newRow("multiple choice") << std::optional<qint64>(Questions::multipleChoice) << true;
    // An absent type is treated like a choice question, so its choices are shuffled.
    QTest::newRow("no type") << std::optional<qint64>() << true;
    // From here on the rows hold types whose choices must keep their order and labels even though
    // the run itself is random.
    QTest::newRow("drag and drop") << std::optional<qint64>(Questions::dragAndDrop) << false;
    QTest::newRow("hot area") << std::optional<qint64>(Questions::hotArea) << false;
    QTest::newRow("text only") << std::optional<qint64>(4) << false;
}

void TestExamHandle::choicesOfShuffledQuestions()
{
    QFETCH(std::optional<qint64>, type);
    QFETCH(bool, shuffled);
    const QList<ChoicesItems> original = makeChoices(4);
    bool orderChanged = false;
    for (int i = 0; i < 50; ++i) {
        // The run works on the same question objects, so new ones are built each round to start
        // again from the original choice order.
        QuestionList questions = makeQuestions(2);
        for (const QuestionPtr &question : questions) {
            question->QuestionType = type;
            question->ChoicesItems = original;
        }
        const QuestionList run = ExamHandle().initExam(questions, true, 2, 1);
        for (const QuestionPtr &question : run) {
            const QList<ChoicesItems> &choices = question->ChoicesItems;
            if (!shuffled) {
                QCOMPARE(choices, original);
                continue;
            }
            // Labels follow the new positions; the source label stays with its choice.
            QCOMPARE(shownLabels(choices), (QStringList{"A", "B", "C", "D"}));
            QStringList sourceLabels = choiceLabels(choices);
            // Dropping the leading "c" leaves the number, so "c2" must still sit beside "text 2";
            // a shuffle that moved labels without their texts fails here.
            for (const ChoicesItems &choice : choices)
                QCOMPARE(choice.ChoiceText.value(), QStringLiteral("text ") + choice.ChoiceLabel->mid(1));
            // A single shuffle may return the original order, so it is enough that one of the 100
            // shuffled lists (50 rounds of 2 questions) differs.
            orderChanged = orderChanged || sourceLabels != choiceLabels(original);
            // Sorting undoes the shuffle, since "c0" to "c3" sort in their original order;
            // equality then shows that no choice was lost or doubled.
            sourceLabels.sort();
            QCOMPARE(sourceLabels, choiceLabels(original));
        }
    }
    // For types that are not shuffled the loop continues before the flag is touched, so it stays
    // false and matches.
    QCOMPARE(orderChanged, shuffled);
}

void TestExamHandle::choicesShuffleReachesEveryOrder()
{
    QSet<QStringList> orders;
    for (int i = 0; i < 600 && orders.size() < 6; ++i) {
        QList<ChoicesItems> choices = makeChoices(3);
        // The shuffle works in place and returns a reference to its argument, so the result
        // outlives the temporary ExamHandle; the address comparison below pins this.
        QList<ChoicesItems> &result = ExamHandle()._choicesItemsShuffle(choices);
        QCOMPARE(&result, &choices);
        orders.insert(choiceLabels(choices));
    }
    QCOMPARE(orders.size(), 6);
}

// With 30 choices the labels run past the alphabet: positions 0 to 25 show A to Z, and the
// remaining four continue with AA to AD.
void TestExamHandle::manyChoicesKeepDistinctLabels()
{
    QList<ChoicesItems> choices = makeChoices(30);
    ExamHandle()._choicesItemsShuffle(choices);
    const QStringList labels = shownLabels(choices);
    QCOMPARE(labels.at(0), QStringLiteral("A"));
    QCOMPARE(labels.at(25), QStringLiteral("Z"));
    QCOMPARE(labels.mid(26), (QStringList{"AA", "AB", "AC", "AD"}));
}

QTEST_GUILESS_MAIN(TestExamHandle)
#include "tst_examhandle.moc"
