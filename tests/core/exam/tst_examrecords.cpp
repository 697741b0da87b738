// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/JsonReadError.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/ExamSetting.h"

#include <QtTest>

using nlohmann::ordered_json;

namespace {

// Pins down how exam records and exam settings are read from JSON and written back. Input text is
// parsed into an ordered tree, turned into records, then written as compact text and compared as a
// whole, so key order, filled-in defaults and number forms all count. Other tests require a value
// of the wrong type to raise JsonReadError, and the error message to name where it was found. The
// last exam test separates plain copies, which share their question objects, from clones, which do
// not.
QString written(const ordered_json &json)
{
    return QString::fromStdString(ExamJsonText::compact(json));
}

// Runs the full round trip: text to tree, tree to Exam, Exam to tree, tree to text. Malformed JSON
// throws from the parse step, before any record is read.
QString rewrittenExam(const QString &input)
{
    return written(Exam::fromJson(ordered_json::parse(input.toStdString())).toJson());
}

} // namespace

class TestExamRecords : public QObject
{
    Q_OBJECT

private slots:
    // An empty exam still writes ExamImgs as an empty list and its other absent values as null,
    // but it has no Questions key at all. A default-constructed Exam must write the same text as
    // one read from an empty object.
    void emptyObjectWritesEightKeys()
    {
        const Exam exam = Exam::fromJson(ordered_json::object());
        QVERIFY(exam.Questions.isEmpty());
        QVERIFY(exam.ExamImgs.isEmpty());
        QCOMPARE(written(exam.toJson()),
                 QStringLiteral(R"({"ExamTitle":null,"ExamCode":null,"ExamVersion":null,"Certification":null,)"
                                R"("UniqueCode":null,"CreateTime":null,"ExamStatus":null,"ExamImgs":[]})"));
        QCOMPARE(written(Exam().toJson()), written(exam.toJson()));
    }

    // Reading and writing back changes a document only in the listed ways.
    void rewrite_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Questions are written between Certification and UniqueCode, so expected documents are
        // put together as head, then the questions, then tail.
        const QString tail = QStringLiteral(R"("UniqueCode":null,"CreateTime":null,"ExamStatus":null,"ExamImgs":[]})");
        const QString head = QStringLiteral(R"({"ExamTitle":null,"ExamCode":null,"ExamVersion":null,"Certification":null,)");
        const QString choiceQuestion = QStringLiteral(R"({"Questions":[{"ChoicesItems":[%1]}]})");
        // The %1 takes the expected choice. Everything around it is what a question with no other
        // input writes: null for absent values, false for the two flags, and no ImagesItems key.
        const QString choiceOut = head
            + QStringLiteral(R"("Questions":[{"ID":null,"Ask":null,"Explanation":null,"QuestionType":null,"ChoicesItems":[%1],)"
                             R"("Memo":null,"AnswerContent":null,"AskHtml":null,"AnswerContentHtml":null,"questionAnswer":null,)"
                             R"("uniqueCode":null,"isLocked":false,"marked":false}],)")
            + tail;

        // With no showLabel in the input, the choice takes over its ChoiceLabel, so "B" appears
        // under both keys.
        QTest::newRow("showLabel taken from ChoiceLabel")
            << choiceQuestion.arg(QStringLiteral(R"({"ChoiceLabel":"B","ChoiceText":"x"})"))
            << choiceOut.arg(QStringLiteral(
                   R"({"ChoiceLabel":"B","ChoiceText":"x","IsCorrect":false,"showLabel":"B","isChecked":false,"userSelect":false})"));
        // With neither label present, showLabel becomes an empty string while ChoiceLabel stays
        // null. A null IsCorrect reads as false and does not fail.
        QTest::newRow("no label at all, IsCorrect null")
            << choiceQuestion.arg(QStringLiteral(R"({"IsCorrect":null})"))
            << choiceOut.arg(QStringLiteral(
                   R"({"ChoiceLabel":null,"ChoiceText":null,"IsCorrect":false,"showLabel":"","isChecked":false,"userSelect":false})"));
        QTest::newRow("showLabel kept when given")
            << choiceQuestion.arg(QStringLiteral(R"({"ChoiceLabel":"A","showLabel":"C","IsCorrect":true,"isChecked":true})"))
            << choiceOut.arg(QStringLiteral(
                   R"({"ChoiceLabel":"A","ChoiceText":null,"IsCorrect":true,"showLabel":"C","isChecked":true,"userSelect":false})"));
        // Image names are the lenient case: 7, 2.5 and true are turned into text here, whereas a
        // number given as ExamTitle makes the read fail.
        QTest::newRow("image names in text form")
            << QStringLiteral(R"({"ExamImgs":["a",7,2.5,true]})")
            << head + QStringLiteral(R"("UniqueCode":null,"CreateTime":null,"ExamStatus":null,"ExamImgs":["a","7","2.5","true"]})");
        // The key z stays ahead of a, and 1 stays an integer beside 2.5. Sorting the keys or
        // converting the numbers would break this row.
        QTest::newRow("nested Certification kept in its order")
            << QStringLiteral(R"({"Certification":{"z":1,"a":{"y":[1,2.5,"é"],"b":null}},"ExamStatus":true})")
            << QStringLiteral(R"({"ExamTitle":null,"ExamCode":null,"ExamVersion":null,"Certification":{"z":1,"a":{"y":[1,2.5,"é"],"b":null}},)"
                              R"("UniqueCode":null,"CreateTime":null,"ExamStatus":true,"ExamImgs":[]})");
        // A null selectedOption and empty lists leave no key behind, so they write the same as if
        // they had been absent. This differs from ExamImgs, which is written even when empty.
        QTest::newRow("selectedOption null, empty lists dropped")
            << QStringLiteral(R"({"Questions":[{"ID":4,"selectedOption":null,"selectedOptions":[],"ImagesItems":[],"ChoicesItems":[]}]})")
            << head
                   + QStringLiteral(R"("Questions":[{"ID":4,"Ask":null,"Explanation":null,"QuestionType":null,)"
                                    R"("Memo":null,"AnswerContent":null,"AskHtml":null,"AnswerContentHtml":null,"questionAnswer":null,)"
                                    R"("uniqueCode":null,"isLocked":false,"marked":false}],)")
                   + tail;
        // The input gives its keys in nearly the reverse order, which shows that the output order
        // is fixed by the writer and not carried over from the document.
        QTest::newRow("questionAnswer before uniqueCode, selections last")
            << QStringLiteral(R"({"Questions":[{"selectedOptions":[{"ChoiceLabel":"A"}],"selectedOption":{"ChoiceLabel":"B"},)"
                              R"("uniqueCode":"u","questionAnswer":"q","marked":true,"QuestionType":1}]})")
            << head
                   + QStringLiteral(R"("Questions":[{"ID":null,"Ask":null,"Explanation":null,"QuestionType":1,)"
                                    R"("Memo":null,"AnswerContent":null,"AskHtml":null,"AnswerContentHtml":null,"questionAnswer":"q",)"
                                    R"("uniqueCode":"u","isLocked":false,"marked":true,)"
                                    R"("selectedOption":{"ChoiceLabel":"B","ChoiceText":null,"IsCorrect":false,"showLabel":"B","isChecked":false,"userSelect":false},)"
                                    R"("selectedOptions":[{"ChoiceLabel":"A","ChoiceText":null,"IsCorrect":false,"showLabel":"A","isChecked":false,"userSelect":false}]}],)")
                   + tail;
        // A scale given as 3 comes back as 3.0, while Width 800 and PlaceY 120 remain integers. A
        // coordinate writes all its keys, with null for the absent ones and false for clicked, but
        // the image writes no key for its missing SelectedCoordinates.
        QTest::newRow("scale numbers become reals, coordinates write every key")
            << QStringLiteral(R"({"Questions":[{"ImagesItems":[{"Category":2,"Width":800,"PlacedCoordinates":[{"PlaceY":120,"ScalePlaceX":3,"ScaleSizeHeight":0.25}]}]}]})")
            << head
                   + QStringLiteral(R"("Questions":[{"ID":null,"Ask":null,"Explanation":null,"QuestionType":null,)"
                                    R"("ImagesItems":[{"Category":2,"Picture":null,"PictureName":null,"Height":null,"Width":800,)"
                                    R"("PlacedCoordinates":[{"Label":null,"PlaceX":null,"PlaceY":120,"SizeWidth":null,"SizeHeight":null,)"
                                    R"("ScalePlaceX":3.0,"ScalePlaceY":null,"ScaleSizeWidth":null,"ScaleSizeHeight":0.25,)"
                                    R"("imgFileName":null,"clicked":false,"targetId":null,"receiveLabel":null,"id":null}]}],)"
                                    R"("Memo":null,"AnswerContent":null,"AskHtml":null,"AnswerContentHtml":null,"questionAnswer":null,)"
                                    R"("uniqueCode":null,"isLocked":false,"marked":false}],)")
                   + tail;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. Passing the ID through a
        // double would give 9007199254740992. Extra and Other vanish without an error.
        QTest::newRow("unknown keys dropped, large integers kept")
            << QStringLiteral(R"({"Extra":1,"Questions":[{"ID":9007199254740993,"Other":"x"}]})")
            << head
                   + QStringLiteral(R"("Questions":[{"ID":9007199254740993,"Ask":null,"Explanation":null,"QuestionType":null,)"
                                    R"("Memo":null,"AnswerContent":null,"AskHtml":null,"AnswerContentHtml":null,"questionAnswer":null,)"
                                    R"("uniqueCode":null,"isLocked":false,"marked":false}],)")
                   + tail;
    }
    void rewrite()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(rewrittenExam(input), expected);
        // Written once, a document is stable.
        QCOMPARE(rewrittenExam(expected), expected);
    }

    // Each row is valid JSON with one value of the wrong type, and no value is converted to fit.
    // The failure must surface from any depth, from the document itself down to a field of a
    // coordinate.
    void wrongTypeFailsWholeRead_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("QuestionType as text") << QStringLiteral(R"({"Questions":[{"QuestionType":"1"}]})");
        QTest::newRow("ID with a fraction") << QStringLiteral(R"({"Questions":[{"ID":1.5}]})");
        // The parser stores 2.0 as a real number, so it is refused although its value is whole.
        // The 1e2 in the next row is refused for the same reason.
        QTest::newRow("ID as a real without fraction") << QStringLiteral(R"({"Questions":[{"ID":2.0}]})");
        QTest::newRow("ID in exponent form") << QStringLiteral(R"({"Questions":[{"ID":1e2}]})");
        QTest::newRow("isLocked as text") << QStringLiteral(R"({"Questions":[{"isLocked":"yes"}]})");
        // The first question is valid, but the bad second entry still fails the whole read; no
        // shortened list is returned.
        QTest::newRow("question not an object") << QStringLiteral(R"({"Questions":[{"ID":1},3]})");
        QTest::newRow("Questions not a list") << QStringLiteral(R"({"Questions":{"ID":1}})");
        QTest::newRow("ExamTitle as number") << QStringLiteral(R"({"ExamTitle":5})");
        QTest::newRow("ExamStatus as number") << QStringLiteral(R"({"ExamStatus":1})");
        QTest::newRow("ExamImgs as text") << QStringLiteral(R"({"ExamImgs":"a.jpg"})");
        QTest::newRow("IsCorrect as text") << QStringLiteral(R"({"Questions":[{"ChoicesItems":[{"IsCorrect":"true"}]}]})");
        QTest::newRow("selectedOption as text") << QStringLiteral(R"({"Questions":[{"selectedOption":"A"}]})");
        // Null is accepted for selectedOption itself, as a rewrite row shows, but not as an entry
        // inside selectedOptions.
        QTest::newRow("selectedOptions entry null") << QStringLiteral(R"({"Questions":[{"selectedOptions":[null]}]})");
        QTest::newRow("Category as real") << QStringLiteral(R"({"Questions":[{"ImagesItems":[{"Category":2.0}]}]})");
        QTest::newRow("PlaceX as text") << QStringLiteral(R"({"Questions":[{"ImagesItems":[{"SelectedCoordinates":[{"PlaceX":"4"}]}]}]})");
        QTest::newRow("scale as text") << QStringLiteral(R"({"Questions":[{"ImagesItems":[{"PlacedCoordinates":[{"ScalePlaceX":"1"}]}]}]})");
        QTest::newRow("clicked as number") << QStringLiteral(R"({"Questions":[{"ImagesItems":[{"PlacedCoordinates":[{"clicked":0}]}]}]})");
        // This is 2^64 - 1. It fits an unsigned 64-bit integer, so parsing succeeds, but it is
        // above the signed limit of 9223372036854775807.
        QTest::newRow("integer beyond 64 bits") << QStringLiteral(R"({"Questions":[{"ID":18446744073709551615}]})");
        QTest::newRow("document is a list") << QStringLiteral(R"([])");
    }
    void wrongTypeFailsWholeRead()
    {
        QFETCH(QString, input);
        // Parsing happens outside the throw check, so a malformed row shows up as a parse error
        // and cannot be mistaken for the expected failure.
        const ordered_json json = ordered_json::parse(input.toStdString());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Exam::fromJson(json));
    }

    void errorNamesThePlace()
    {
        // The fault sits in the second choice of the second question. The empty objects before it
        // are valid, so the message must give index 1, counted from zero, at both levels.
        const auto json = ordered_json::parse(R"({"Questions":[{},{"ChoicesItems":[{},{"IsCorrect":1}]}]})");
        try {
            Exam::fromJson(json);
            QFAIL("read should fail");
        } catch (const JsonReadError &error) {
            const QString message = QString::fromUtf8(error.what());
            // The parts are looked for separately, which leaves the wording between them free to
            // change.
            QVERIFY2(message.contains(QStringLiteral("\"Questions\"[1]")) && message.contains(QStringLiteral("\"ChoicesItems\"[1]"))
                         && message.contains(QStringLiteral("IsCorrect")),
                     qPrintable(message));
        }
    }

    void copiesShareQuestionsClonesDoNot()
    {
        const Exam exam = Exam::fromJson(ordered_json::parse(R"({"Questions":[{"ID":1},{"ID":2}]})"));
        // The copy has its own question list, but the list entries point to the same question
        // objects.
        Exam run = exam;
        // Removing the first entry changes only the list in run. Its new first entry is the
        // question with ID 2, which exam still holds at index 1, so the mark set through run is
        // visible there.
        run.Questions.removeFirst();
        run.Questions.first()->marked = true;
        QVERIFY(exam.Questions.at(1)->marked);

        // A clone has question objects of its own. The mark goes on the first question, which the
        // steps above left unmarked in exam, so finding it still unmarked proves the separation.
        // The constant Exam does not prevent this, because the questions are reached through
        // pointers.
        const Exam copy = exam.clone();
        copy.Questions.at(0)->marked = true;
        QVERIFY(!exam.Questions.at(0)->marked);
        QCOMPARE(written(copy.toJson()) != written(exam.toJson()), true);
    }

    void settingFromMap_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QStringLiteral("{}")
                               << QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false})");
        // Null counts the same as absent: false for the flags and 0 for the range ends.
        QTest::newRow("nulls take defaults")
            << QStringLiteral(R"({"isRandom":null,"rangeIndexEnd":null})")
            << QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":0,"isShowanswer":false})");
        QTest::newRow("values, order fixed on writing")
            << QStringLiteral(R"({"isShowanswer":true,"rangeIndexEnd":39,"rangeIndexStart":10,"isRandom":true})")
            << QStringLiteral(R"({"isRandom":true,"rangeIndexStart":10,"rangeIndexEnd":39,"isShowanswer":true})");
    }
    void settingFromMap()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(written(ExamSetting::fromMap(ordered_json::parse(input.toStdString())).toJson()), expected);
    }

    // Only null and absent values fall back to defaults. The text "3" is not turned into a number,
    // and 1 is not taken as true.
    void settingWrongType()
    {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ExamSetting::fromMap(ordered_json::parse(R"({"rangeIndexStart":"3"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ExamSetting::fromMap(ordered_json::parse(R"({"isRandom":1})")));
    }
};

QTEST_GUILESS_MAIN(TestExamRecords)
#include "tst_examrecords.moc"
