// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignDocument.h"
#include "core/authoring/DesignEdit.h"
#include "core/authoring/NewQuestion.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// A single choice question told apart by its ID and text; its other fields are as NewQuestion::of
// leaves them.
Questions question(qint64 id, const QString &text)
{
    Questions q = NewQuestion::of(Questions::singleChoice, id);
    q.AskHtml = text;
    return q;
}

// Five questions with IDs 1..5 and texts "q1".."q5".
Exam fiveQuestions()
{
    Exam exam;
    exam.UniqueCode = QStringLiteral("edits");
    // IDs start at 1 but rows at 0, so "q3" has ID 3 and stands in row 2.
    for (int i = 1; i <= 5; ++i)
        exam.Questions.append(std::make_shared<Questions>(question(i, QStringLiteral("q%1").arg(i))));
    return exam;
}

// Puts the order and wording of the questions into one string, so that a row can state its result
// as "q1 new q3". A question without text counts as an empty one.
QString texts(const DesignDocument &document)
{
    QStringList all;
    for (int i = 0; i < document.questionCount(); ++i)
        all.append(document.question(i).AskHtml.value_or(QString()));
    return all.join(QLatin1Char(' '));
}

using EditMaker = std::function<DesignEditPtr(const DesignDocument &)>;

} // namespace

Q_DECLARE_METATYPE(EditMaker)

class TstDesignEdits : public QObject
{
    Q_OBJECT

private slots:
    // Every edit takes the document to its state after and back, and can be applied again.
    void applyAndRevert_data()
    {
        // A function rather than a finished edit, because several edits copy their state before
        // from the loaded document, which exists only once the row runs.
        QTest::addColumn<EditMaker>("make");
        QTest::addColumn<QString>("after");

        QTest::newRow("change one question") << EditMaker([](const DesignDocument &d) -> DesignEditPtr {
            Questions changed = d.question(1);
            changed.AskHtml = QStringLiteral("new");
            // The edit keeps the question as it was and as it becomes, so revert needs nothing but
            // the edit.
            return std::make_unique<QuestionEdit>(1, d.question(1), changed);
        }) << "q1 new q3 q4 q5";
        QTest::newRow("insert two") << EditMaker([](const DesignDocument &) -> DesignEditPtr {
            return std::make_unique<InsertQuestionsEdit>(2, QList<Questions>{question(6, "a"), question(7, "b")});
        }) << "q1 q2 a b q3 q4 q5";
        QTest::newRow("insert at the end") << EditMaker([](const DesignDocument &) -> DesignEditPtr {
            // Row 5 is one past the last question and still a valid place to insert.
            return std::make_unique<InsertQuestionsEdit>(5, QList<Questions>{question(6, "a")});
        }) << "q1 q2 q3 q4 q5 a";
        QTest::newRow("remove scattered, given out of order") << EditMaker([](const DesignDocument &d) -> DesignEditPtr {
            // The rows refer to the document before the edit. Removed one by one as given, 4 and 0
            // would leave q2 q3 q4, and row 2 would then take q4 instead of q3.
            return std::make_unique<RemoveQuestionsEdit>(d, QList<int>{4, 0, 2});
        }) << "q2 q4";
        QTest::newRow("move one up") << EditMaker([](const DesignDocument &d) {
            return MoveQuestionsEdit::make(d, {2}, 1);
        }) << "q1 q3 q2 q4 q5";
        QTest::newRow("move a block down") << EditMaker([](const DesignDocument &d) {
            // The target counts rows with the moved ones taken out: q1 q4 q5 remain, and row 2
            // among them lies between q4 and q5.
            return MoveQuestionsEdit::make(d, {1, 2}, 2);
        }) << "q1 q4 q2 q3 q5";
        QTest::newRow("drag scattered rows to the top") << EditMaker([](const DesignDocument &d) {
            // The moved questions keep their order in the document, q3 before q5, whatever order
            // the rows are given in.
            return MoveQuestionsEdit::make(d, {4, 2}, 0);
        }) << "q3 q5 q1 q2 q4";
        QTest::newRow("move past the end stops at the end") << EditMaker([](const DesignDocument &d) {
            // With q1 taken out four questions remain, so 99 is cut back to 4, the end.
            return MoveQuestionsEdit::make(d, {0}, 99);
        }) << "q2 q3 q4 q5 q1";
        // Changes no question, so the texts stay the same; the JSON comparisons in the test cover
        // the header.
        QTest::newRow("header") << EditMaker([](const DesignDocument &d) -> DesignEditPtr {
            ExamHeader after = ExamHeader::of(d.exam());
            after.ExamTitle = QStringLiteral("Title");
            return std::make_unique<HeaderEdit>(ExamHeader::of(d.exam()), after);
        }) << "q1 q2 q3 q4 q5";
    }

    void applyAndRevert()
    {
        QFETCH(EditMaker, make);
        QFETCH(QString, after);
        DesignDocument document;
        document.load(fiveQuestions());
        // The whole exam as JSON, so that revert is held to everything it writes out and not just
        // to the question texts.
        const QByteArray before = QByteArray::fromStdString(document.exam().toJson().dump());

        const DesignEditPtr edit = make(document);
        // MoveQuestionsEdit::make gives null when nothing would move, so this has to come before
        // the edit is used.
        QVERIFY(edit);
        edit->apply(document);
        QCOMPARE(texts(document), after);
        const QByteArray applied = QByteArray::fromStdString(document.exam().toJson().dump());
        edit->revert(document);
        QCOMPARE(QByteArray::fromStdString(document.exam().toJson().dump()), before);
        // Redo after undo: revert must leave the edit holding all it needs to be applied a second
        // time.
        edit->apply(document);
        QCOMPARE(QByteArray::fromStdString(document.exam().toJson().dump()), applied);
    }

    void moveThatMovesNothingIsNoEdit()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        QVERIFY(!MoveQuestionsEdit::make(document, {0}, 0));
        // Without q4 and q5 three questions remain, and row 3 is their end, where the two already
        // stood.
        QVERIFY(!MoveQuestionsEdit::make(document, {3, 4}, 3));
        QVERIFY(!MoveQuestionsEdit::make(document, {}, 1));
        // Row 7 doesn't exist; it is passed over, which leaves nothing to move.
        QVERIFY(!MoveQuestionsEdit::make(document, {7}, 1));
    }

    void movedRowsFollowTheQuestions()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        const DesignEditPtr edit = MoveQuestionsEdit::make(document, {1, 3}, 0);
        // Gives the rows after the move: q2 and q4 go from 1 and 3 to 0 and 1. The cast is
        // unchecked and relies on make having built a MoveQuestionsEdit.
        QCOMPARE(static_cast<MoveQuestionsEdit &>(*edit).movedRows(), (QList<int>{0, 1}));
    }

    // Typing in one field is one step; another field, or another question, is a step of its own.
    void typingMergesPerField_data()
    {
        // The first edit is for question 0 with the key "text"; these columns describe the second,
        // and both index and key must match for a merge.
        QTest::addColumn<int>("secondIndex");
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<bool>("merges");
        QTest::newRow("same field") << 0 << "text" << true;
        QTest::newRow("other field") << 0 << "explanation" << false;
        QTest::newRow("other question") << 1 << "text" << false;
        // An edit with an empty key stands for a change of its own, even on the same question.
        QTest::newRow("no key") << 0 << "" << false;
    }

    void typingMergesPerField()
    {
        QFETCH(int, secondIndex);
        QFETCH(QString, secondKey);
        QFETCH(bool, merges);
        DesignDocument document;
        document.load(fiveQuestions());
        Questions typed = document.question(0);
        typed.AskHtml = QStringLiteral("q1x");
        QuestionEdit first(0, document.question(0), typed, QStringLiteral("text"));
        // Applied before the second edit is built, so that one starts from "q1x", as it would
        // while someone is typing.
        first.apply(document);
        Questions typedAgain = document.question(secondIndex);
        typedAgain.AskHtml = typedAgain.AskHtml.value_or(QString()) + QStringLiteral("y");
        const QuestionEdit second(secondIndex, document.question(secondIndex), typedAgain, secondKey);
        // On success the first edit takes over the second one's state after and keeps its own
        // state before.
        QCOMPARE(first.mergeWith(second), merges);
        if (merges) {
            second.apply(document);
            // One revert goes from "q1xy" straight back to "q1", not to "q1x", so the merged
            // typing is one undo step.
            first.revert(document);
            QCOMPARE(texts(document), QStringLiteral("q1 q2 q3 q4 q5"));
        }
    }

    void typedBackToTheStartIsEmpty()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        Questions typed = document.question(0);
        typed.AskHtml = QStringLiteral("q1x");
        QuestionEdit first(0, document.question(0), typed, QStringLiteral("text"));
        // Runs from "q1x" back to "q1". Merged into the first edit, it makes the states before and
        // after equal, which is what isEmpty reports. Neither edit needs to be applied for this.
        const QuestionEdit back(0, typed, document.question(0), QStringLiteral("text"));
        QVERIFY(!first.isEmpty());
        QVERIFY(first.mergeWith(back));
        QVERIFY(first.isEmpty());
    }

    // A picture added with a question's change goes out again with its undo.
    void pictureNamesFollowTheQuestion()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        Questions changed = document.question(0);
        changed.AskHtml = QStringLiteral("q1<br/><img src=\"[HTTPPATH]a.jpg\" />");
        QuestionEdit edit(0, document.question(0), changed);
        // Takes the picture names before and after the edit; revert puts the first list back.
        edit.setPictureNames({}, {QStringLiteral("a.jpg")});
        QSignalSpy pictures(&document, &DesignDocument::pictureNamesChanged);
        edit.apply(document);
        QCOMPARE(document.exam().ExamImgs, QStringList{QStringLiteral("a.jpg")});
        edit.revert(document);
        QVERIFY(document.exam().ExamImgs.isEmpty());
        // One signal for apply and one for revert.
        QCOMPARE(pictures.count(), 2);
    }

    // The copy a worker checks stays as it was while the author edits.
    void aCopyTakenBeforeAnEditKeepsItsQuestions()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        // Questions are held by shared pointer, so a copied exam may share them with the document.
        // An edit must therefore put a new question in place, not write into the old one.
        const Exam snapshot = document.exam();
        Questions changed = document.question(0);
        changed.AskHtml = QStringLiteral("changed");
        // The edit is gone once this statement ends, so the document can't depend on it
        // afterwards.
        QuestionEdit(0, document.question(0), changed).apply(document);
        QCOMPARE(snapshot.Questions.at(0)->AskHtml, std::optional<QString>(QStringLiteral("q1")));
    }

    void loadTakesACopy()
    {
        Exam exam = fiveQuestions();
        DesignDocument document;
        document.load(exam);
        // Writes through the caller's own pointer, which would show up in the document if load had
        // kept the same question objects.
        exam.Questions.at(0)->AskHtml = QStringLiteral("outside");
        QCOMPARE(document.question(0).AskHtml, std::optional<QString>(QStringLiteral("q1")));
    }

    void nextIdIsAboveTheHighest()
    {
        DesignDocument document;
        QCOMPARE(document.nextQuestionId(), 1);
        Exam exam = fiveQuestions();
        exam.Questions.at(2)->ID = 40;
        // A question without an ID is passed over; the highest ID is then 40, so the next one is
        // 41. An empty document starts at 1.
        exam.Questions.at(3)->ID.reset();
        document.load(exam);
        QCOMPARE(document.nextQuestionId(), 41);
    }

    void compoundRevertsInReverse()
    {
        DesignDocument document;
        document.load(fiveQuestions());
        CompoundEdit edit;
        Questions changed = document.question(0);
        changed.AskHtml = QStringLiteral("a");
        edit.add(std::make_unique<QuestionEdit>(0, document.question(0), changed));
        // The second edit was made for the state the first one leaves: it removes the changed question.
        edit.add(std::make_unique<RemoveQuestionsEdit>(document, QList<int>{0}));
        edit.apply(document);
        QCOMPARE(texts(document), QStringLiteral("q2 q3 q4 q5"));
        // Order matters: the removed question has to be back in row 0 before its text is reverted.
        // The other way round, the text change would hit q2, which stands in row 0 after the
        // removal.
        edit.revert(document);
        QCOMPARE(texts(document), QStringLiteral("q1 q2 q3 q4 q5"));
    }

    void newChoicesAreLabelledInOrder()
    {
        QList<ChoicesItems> choices;
        // Every choice is made for position 0, so the different labels below can come only from
        // relabel. The count of 28 goes two past the 26 letters.
        for (int i = 0; i < 28; ++i)
            choices.append(NewQuestion::choiceAt(0));
        NewQuestion::relabel(choices);
        QCOMPARE(choices.at(0).ChoiceLabel, std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(choices.at(25).showLabel, std::optional<QString>(QStringLiteral("Z")));
        // Labels go on as spreadsheet columns do: 25 is Z, 26 is AA, 27 is AB.
        QCOMPARE(choices.at(26).ChoiceLabel, std::optional<QString>(QStringLiteral("AA")));
        QCOMPARE(choices.at(27).ChoiceLabel, std::optional<QString>(QStringLiteral("AB")));
    }
};

// No GUI application is needed, as edits and signals work without one.
QTEST_GUILESS_MAIN(TstDesignEdits)
#include "tst_designedits.moc"
