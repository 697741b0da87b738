// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/ExamJsonReader.h"
#include "core/exam/ExamJsonText.h"

#include "ExamDocumentGenerator.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The full road: parse the whole text into a tree, then read the records from it.
std::optional<Exam> viaFullParser(const QByteArray &bytes)
{
    // Syntax errors and wrong field types both come out as an empty result. Callers only learn
    // whether this road accepts the text; errorsAsFromTheFullParser() checks the errors
    // themselves.
    try {
        return Exam::fromJson(ExamJsonText::parse(bytes));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool sameExam(const Exam &a, const Exam &b)
{
    // The sizes are compared before the loop below, which uses the same index for both lists.
    if (a.ExamTitle != b.ExamTitle || a.ExamCode != b.ExamCode || a.ExamVersion != b.ExamVersion
        || a.Certification != b.Certification || a.UniqueCode != b.UniqueCode || a.CreateTime != b.CreateTime
        || a.ExamStatus != b.ExamStatus || a.ExamImgs != b.ExamImgs || a.Questions.size() != b.Questions.size())
        return false;
    for (qsizetype i = 0; i < a.Questions.size(); ++i) {
        // The lists hold pointers, so the questions behind them are compared. Two exams read
        // separately never share a question object.
        if (!(*a.Questions.at(i) == *b.Questions.at(i)))
            return false;
    }
    // The written form also tells apart what == does not: -0.0 from 0.0, key order in Certification.
    return ExamJsonText::compact(a.toJson()) == ExamJsonText::compact(b.toJson());
}

// What the direct reader takes it must read exactly as the full road does; it returns whether
// the reader took the text.
bool readsLikeFullParser(const QByteArray &bytes)
{
    // A result of false means either that the reader declined the text, which is allowed, or that
    // the two roads disagree, which is a fault and prints a warning. Callers that must tell these
    // apart call tryRead() again.
    const std::optional<Exam> direct = ExamJsonReader::tryRead(bytes);
    if (!direct)
        return false;
    const std::optional<Exam> full = viaFullParser(bytes);
    // The reader may decline a good document but must not accept a bad one: its result is used
    // without asking the full parser, so the error would go unnoticed.
    if (!full) {
        qWarning("taken by the direct reader, refused by the full parser: %s", bytes.left(300).constData());
        return false;
    }
    if (!sameExam(*direct, *full)) {
        qWarning("read differently: %s", bytes.left(300).constData());
        return false;
    }
    return true;
}

// A sink that skips the questions' texts is given the same documents and the same kinds of
// question as one that reads them, and the exam's own fields are the same.
bool countsLikeFullReading(const QByteArray &bytes)
{
    // Runs the reader with a sink that notes each question's type and returns false, so that no
    // question stays in the exam. The exam is handed back through the reference, the types as the
    // return value.
    const auto passedKinds = [&bytes](ExamJsonReader::QuestionTexts texts, std::optional<Exam> &exam) {
        QList<std::optional<qint64>> kinds;
        exam = ExamJsonReader::tryRead(
            bytes,
            [&kinds](const QuestionPtr &question) {
                kinds.append(question->QuestionType);
                return false;
            },
            texts);
        return kinds;
    };
    std::optional<Exam> counted, read;
    const QList<std::optional<qint64>> countedKinds = passedKinds(ExamJsonReader::QuestionTexts::Skipped, counted);
    const QList<std::optional<qint64>> readKinds = passedKinds(ExamJsonReader::QuestionTexts::Read, read);
    // Skipping the texts must not make the reader more lenient: a broken text inside a question
    // has to be refused in both modes.
    if (counted.has_value() != read.has_value())
        return false;
    // When both modes refuse, the types are not compared, since the sink may have been given some
    // questions before the fault was reached.
    return !read || (countedKinds == readKinds && sameExam(*counted, *read));
}

} // namespace

// Holds the direct reader to one rule: it may decline any text, but what it takes must equal the
// result of the full parser. Declined texts go to the full parser, which decides and words the
// error. Tables cover the known cases; generated and damaged documents look for others.
class TestExamJsonReader : public QObject
{
    Q_OBJECT

private slots:
    void exampleExam()
    {
        QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pretty = file.readAll();
        QVERIFY(readsLikeFullParser(pretty));
        // The same exam without white space, rewritten by way of the full parser, so the reader
        // gets both layouts.
        const QByteArray compact = QByteArray::fromStdString(ExamJsonText::compact(Json::parse(pretty.toStdString())));
        QVERIFY(readsLikeFullParser(compact));
        // Without questions in the example the comparisons above would prove little.
        QVERIFY(!ExamJsonReader::tryRead(compact)->Questions.isEmpty());
    }

    void documents_data()
    {
        QTest::addColumn<QByteArray>("text");
        // "taken" is what the direct reader must do, not whether the document is valid. For rows
        // with false, documents() asks the full parser what the outcome should be.
        QTest::addColumn<bool>("taken");
        // Documents the direct reader takes (and must read as the full road does).
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("white space everywhere") << QByteArray(" \r\n\t{ \"ExamTitle\" :\t\"x\" , \"Questions\" : [ { } , { \"ID\" : 3 } ] }\n ") << true;
        QTest::newRow("escapes") << QByteArray("{\"ExamTitle\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\u8A66\\ud83d\\ude00\\u0000e\"}") << true;
        QTest::newRow("escaped key") << QByteArray(R"({"Exam\u0054itle":"x","\u0049D":1})") << true;
        // The second list replaces the first, so the result holds the questions 2 and 3, not all
        // three. The same text is declined when a sink is used.
        QTest::newRow("repeated key: last value wins") << QByteArray(R"({"ExamTitle":"a","ExamTitle":"b","Questions":[{"ID":1}],"Questions":[{"ID":2},{"ID":3}]})") << true;
        // The null must undo the value read before it; a reader that simply skipped nulls would
        // keep "a" and true.
        QTest::newRow("repeated key: null last") << QByteArray(R"({"ExamTitle":"a","ExamTitle":null,"Questions":[{"isLocked":true,"isLocked":null}]})") << true;
        QTest::newRow("repeated key in Certification")
            << QByteArray(R"({"Certification":{"b":1,"a":2,"b":{"c":[1,-2,2.5,"x",true,null]}}})") << true;
        QTest::newRow("Certification null") << QByteArray(R"({"Certification":{"a":1},"Certification":null})") << true;
        // 18446744073709551615 is the largest unsigned 64-bit integer, and one more no longer
        // fits, so it becomes a real. -0 and -0.0 differ as well: the first is an integer, the
        // second a real that keeps its sign.
        QTest::newRow("Certification large numbers")
            << QByteArray(R"({"Certification":[18446744073709551615,-9223372036854775808,18446744073709551616,-0,-0.0,1e2]})") << true;
        QTest::newRow("ExamImgs of every type")
            << QByteArray(R"({"ExamImgs":["a",7,-1,2.50,1e2,null,true,{"k":"v","a":[]},["x"],"\u00e9"]})") << true;
        QTest::newRow("unknown keys of every type")
            << QByteArray(R"({"X":{"a":[{"b":null}]},"Y":[1,2.5,"s",false],"Questions":[{"Z":"\ud83d\ude00","ID":4}]})") << true;
        QTest::newRow("null lists and selected option")
            << QByteArray(R"({"Questions":[{"ChoicesItems":null,"ImagesItems":null,"selectedOptions":null,"selectedOption":null}],"ExamImgs":null})") << true;
        QTest::newRow("showLabel from ChoiceLabel")
            << QByteArray(R"({"Questions":[{"ChoicesItems":[{"ChoiceLabel":"B"},{"ChoiceLabel":"C","showLabel":"A"},{"showLabel":null}],"selectedOption":{"ChoiceLabel":"D"}}]})") << true;
        // Integers and reals are both allowed here and have to give the same double as the full
        // parser. 0.30000000000000004 needs all its digits, and 5e-324 is the smallest double
        // above zero.
        QTest::newRow("scale numbers")
            << QByteArray(R"({"Questions":[{"ImagesItems":[{"PlacedCoordinates":[{"ScalePlaceX":3,"ScalePlaceY":-0,"ScaleSizeWidth":-0.0,"ScaleSizeHeight":18446744073709551615},{"ScalePlaceX":1e-3,"ScalePlaceY":0.30000000000000004,"ScaleSizeWidth":123456789012345678901234567890,"ScaleSizeHeight":5e-324}]}]}]})")
            << true;
        QTest::newRow("integer limits")
            << QByteArray(R"({"Questions":[{"ID":9223372036854775807,"QuestionType":-9223372036854775808},{"ID":-0}]})") << true;
        // Three kinds of fault: a byte that never occurs in UTF-8, a three-byte sequence cut
        // short, and an encoded surrogate. The reader must put the same replacement characters in
        // their place as the full parser. The literals are split so that the letters do not join
        // the escapes.
        QTest::newRow("invalid UTF-8 in a text")
            << QByteArray("{\"ExamTitle\":\"a\xff" "b\xe8\xa9" "c\xed\xa0\x80" "d\"}") << true;
        // The outer object is a level too, so 511 lists make 512 levels, the deepest that is
        // accepted. The row with 512 lists below is one beyond.
        QTest::newRow("511 levels inside") << QByteArray("{\"Certification\":") + QByteArray(511, '[') + QByteArray(511, ']') + "}" << true;

        // Documents left to the full road, nearly all of them errors.
        QTest::newRow("empty text") << QByteArray() << false;
        QTest::newRow("white space only") << QByteArray(" \n") << false;
        QTest::newRow("not an object") << QByteArray("[]") << false;
        QTest::newRow("trailing comma in object") << QByteArray(R"({"ExamTitle":"x",})") << false;
        QTest::newRow("trailing comma in list") << QByteArray(R"({"Questions":[{},]})") << false;
        QTest::newRow("missing comma") << QByteArray(R"({"ExamTitle":"x" "ExamCode":"y"})") << false;
        QTest::newRow("missing colon") << QByteArray(R"({"ExamTitle" "x"})") << false;
        QTest::newRow("single quotes") << QByteArray(R"({'ExamTitle':'x'})") << false;
        QTest::newRow("unquoted key") << QByteArray(R"({ExamTitle:"x"})") << false;
        QTest::newRow("trailing garbage") << QByteArray("{} x") << false;
        QTest::newRow("two documents") << QByteArray("{}{}") << false;
        QTest::newRow("unterminated text") << QByteArray("{\"ExamTitle\":\"x") << false;
        QTest::newRow("unterminated object") << QByteArray(R"({"Questions":[{"ID":1})") << false;
        QTest::newRow("line break in a text") << QByteArray("{\"ExamTitle\":\"a\nb\"}") << false;
        QTest::newRow("control character in a text") << QByteArray("{\"ExamTitle\":\"a\x01" "b\"}") << false;
        QTest::newRow("unknown escape") << QByteArray(R"({"ExamTitle":"\x41"})") << false;
        QTest::newRow("short unicode escape") << QByteArray(R"({"ExamTitle":"\u41"})") << false;
        QTest::newRow("bad hex digit") << QByteArray(R"({"ExamTitle":"\u00G9"})") << false;
        // A high surrogate is only valid with an escaped low one right after it. This row and the
        // next three break the pair in different ways.
        QTest::newRow("lone high surrogate") << QByteArray(R"({"ExamTitle":"\ud83d"})") << false;
        QTest::newRow("high surrogate then letter") << QByteArray(R"({"ExamTitle":"\ud83dx"})") << false;
        QTest::newRow("two high surrogates") << QByteArray(R"({"ExamTitle":"\ud83d\ud83d"})") << false;
        QTest::newRow("lone low surrogate") << QByteArray(R"({"ExamTitle":"\ude00"})") << false;
        QTest::newRow("leading zero") << QByteArray(R"({"Questions":[{"ID":01}]})") << false;
        QTest::newRow("plus sign") << QByteArray(R"({"Questions":[{"ID":+1}]})") << false;
        QTest::newRow("bare minus") << QByteArray(R"({"Questions":[{"ID":-}]})") << false;
        QTest::newRow("fraction without digits") << QByteArray(R"({"Certification":1.})") << false;
        QTest::newRow("fraction without integer part") << QByteArray(R"({"Certification":.5})") << false;
        QTest::newRow("exponent without digits") << QByteArray(R"({"Certification":1e+})") << false;
        // Beyond the range of a double, which ends near 1.8e308. Such a number must be refused,
        // not turned into infinity.
        QTest::newRow("real too large") << QByteArray(R"({"Certification":1e400})") << false;
        QTest::newRow("scale too large") << QByteArray(R"({"Questions":[{"ImagesItems":[{"PlacedCoordinates":[{"ScalePlaceX":-1e309}]}]}]})") << false;
        QTest::newRow("hexadecimal number") << QByteArray(R"({"Certification":0x10})") << false;
        QTest::newRow("NaN") << QByteArray(R"({"Certification":NaN})") << false;
        QTest::newRow("misspelt literal") << QByteArray(R"({"ExamStatus":ture})") << false;
        QTest::newRow("literal cut short") << QByteArray(R"({"ExamStatus":fals})") << false;
        QTest::newRow("literal in capitals") << QByteArray(R"({"ExamStatus":True})") << false;
        // The literal is put together from pieces so that no comment marks stand in the source;
        // the text itself is an object holding only a comment.
        QTest::newRow("comment") << QByteArray("{/" "* c *" "/}") << false;
        QTest::newRow("non-ASCII outside a text") << QByteArray("{\"ExamTitle\":\"x\"}\xc3\xa9") << false;
        QTest::newRow("invalid byte outside a text") << QByteArray("{\xff}") << false;
        // The length is given because the constructor would otherwise stop at the NUL. 18 covers
        // the 17 characters of the object and the NUL itself, so the " x" is not part of the text.
        QTest::newRow("NUL ends the text for the parser") << QByteArray("{\"ExamTitle\":\"x\"}\0 x", 18) << false;
        QTest::newRow("512 levels inside") << QByteArray("{\"Certification\":") + QByteArray(512, '[') + QByteArray(512, ']') + "}" << false;
        // Type errors.
        QTest::newRow("ID with a fraction") << QByteArray(R"({"Questions":[{"ID":1.5}]})") << false;
        // A whole value is not enough: 2.0 is written as a real, and integer fields refuse reals.
        QTest::newRow("ID as a real") << QByteArray(R"({"Questions":[{"ID":2.0}]})") << false;
        QTest::newRow("ID in exponent form") << QByteArray(R"({"Questions":[{"ID":1e2}]})") << false;
        // 2^63, one more than a signed 64-bit integer can hold. It still fits an unsigned one, so
        // a reader that parsed unsigned and then converted would get a negative ID.
        QTest::newRow("ID beyond signed 64 bits") << QByteArray(R"({"Questions":[{"ID":9223372036854775808}]})") << false;
        QTest::newRow("ID beyond 64 bits") << QByteArray(R"({"Questions":[{"ID":18446744073709551616}]})") << false;
        QTest::newRow("ID below signed 64 bits") << QByteArray(R"({"Questions":[{"ID":-9223372036854775809}]})") << false;
        QTest::newRow("QuestionType as text") << QByteArray(R"({"Questions":[{"QuestionType":"1"}]})") << false;
        QTest::newRow("text as number") << QByteArray(R"({"ExamTitle":5})") << false;
        QTest::newRow("bool as number") << QByteArray(R"({"ExamStatus":1})") << false;
        QTest::newRow("scale as text") << QByteArray(R"({"Questions":[{"ImagesItems":[{"PlacedCoordinates":[{"ScalePlaceX":"1"}]}]}]})") << false;
        QTest::newRow("list as object") << QByteArray(R"({"Questions":{"ID":1}})") << false;
        QTest::newRow("ExamImgs as text") << QByteArray(R"({"ExamImgs":"a.jpg"})") << false;
        QTest::newRow("entry not an object") << QByteArray(R"({"Questions":[{"ID":1},3]})") << false;
        QTest::newRow("entry null") << QByteArray(R"({"Questions":[{"selectedOptions":[null]}]})") << false;
        QTest::newRow("selectedOption as text") << QByteArray(R"({"Questions":[{"selectedOption":"A"}]})") << false;
        // The full parser meets the trailing comma before any field is looked at, so the final
        // error is one of syntax. The reader must not settle for the type error it sees first.
        QTest::newRow("wrong type, then syntax error") << QByteArray(R"({"ExamTitle":5,})") << false;
        // Values of unknown keys are dropped, but their syntax must still be checked, or the
        // reader would accept what the parser refuses.
        QTest::newRow("syntax error deep in a skipped value") << QByteArray(R"({"X":{"a":[1,{"b":tru}]}})") << false;
    }
    void documents()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        if (taken) {
            QVERIFY(readsLikeFullParser(text));
            // Through a sink: each question passes once, in order, and only the kept ones stay;
            // a second list of questions is left to the full road.
            const std::optional<Exam> full = viaFullParser(text);
            QVERIFY(full);
            QuestionList seen;
            // The return value decides whether the question stays in the exam. The size is taken
            // after the append, so the 1st, 3rd, 5th question and so on are kept.
            const auto keepFirstOfEachPair = [&seen](const QuestionPtr &question) {
                seen.append(question);
                return seen.size() % 2 == 1;
            };
            const std::optional<Exam> passed = ExamJsonReader::tryRead(text, keepFirstOfEachPair);
            // Questions already given to the sink cannot be taken back when a second list replaces
            // the first, so the reader has to decline. The count looks at the raw bytes and would
            // miss a key spelt with escapes.
            QCOMPARE(passed.has_value(), text.count("\"Questions\"") < 2);
            if (passed) {
                QCOMPARE(seen.size(), full->Questions.size());
                // The expected exam is the full one with only the questions at even indexes, which
                // are the ones the sink kept.
                Exam expected = *full;
                expected.Questions.clear();
                for (qsizetype i = 0; i < seen.size(); ++i) {
                    QVERIFY(*seen.at(i) == *full->Questions.at(i));
                    if (i % 2 == 0)
                        expected.Questions.append(full->Questions.at(i));
                }
                QVERIFY(sameExam(*passed, expected));
            }
        } else {
            QVERIFY(!ExamJsonReader::tryRead(text));
            // The whole decoding then comes to what the full road gives.
            const std::optional<Exam> full = viaFullParser(text);
            std::optional<Exam> decoded;
            try {
                // Tries the whole decoding, including the way back to the full parser after the
                // reader has declined. Only CodecError is caught, so an exception of any other
                // type fails the test.
                decoded = AxoHandle::examFromJsonText(text);
            } catch (const CodecError &) {
            }
            // Declining must never change the outcome: a valid text is still decoded, and an
            // invalid one still fails.
            QCOMPARE(decoded.has_value(), full.has_value());
            if (full)
                QVERIFY(sameExam(*decoded, *full));
        }
    }

    void repeatedKeyWithWrongTypeFirst()
    {
        // The parser keeps only the last value of a repeated key, so a wrong type before it does not count.
        const QByteArray text = R"({"Questions":[{"ID":"one","ID":1}],"ExamStatus":"x","ExamStatus":true})";
        // Goes through the whole decoding, so the result has to be right whichever road produces
        // it.
        const Exam exam = AxoHandle::examFromJsonText(text);
        QCOMPARE(exam.Questions.first()->ID, std::optional<qint64>(1));
        QCOMPARE(exam.ExamStatus, std::optional<bool>(true));
    }

    void errorsAsFromTheFullParser_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<CodecError::Level>("level");
        // The exact wording expected. An empty reason means that only the level is checked, as for
        // the syntax error, whose wording comes from the JSON library.
        QTest::addColumn<QString>("reason");
        QTest::newRow("syntax") << QByteArray(R"({"ExamTitle":"x",})") << CodecError::Level::Json << QString();
        QTest::newRow("nested too deep") << QByteArray("{\"Certification\":") + QByteArray(600, '[') + QByteArray(600, ']') + "}"
                                         << CodecError::Level::Json << QStringLiteral("the JSON text is nested more than 512 levels deep");
        QTest::newRow("not an object") << QByteArray("[1]") << CodecError::Level::NotObject
                                       << QStringLiteral("the document is a JSON array, not an object");
        // The reason gives the path to the field, with indexes counted from 0: the second question
        // is "Questions"[1].
        QTest::newRow("real for an integer") << QByteArray(R"({"Questions":[{},{"ID":2.0}]})") << CodecError::Level::Document
                                             << QStringLiteral("\"Questions\"[1]: \"ID\" should be an integer, found number 2.0");
        QTest::newRow("integer too large") << QByteArray(R"({"Questions":[{"ImagesItems":[{"Width":9223372036854775808}]}]})")
                                           << CodecError::Level::Document
                                           << QStringLiteral("\"Questions\"[0]: \"ImagesItems\"[0]: \"Width\" is too large for an integer");
        // "marked" comes first in the text, yet "Ask" is reported. The order in which the fields
        // are read from the finished tree decides, not their order in the document.
        QTest::newRow("first wrong field in reading order")
            << QByteArray(R"({"Questions":[{"marked":1,"Ask":2}]})") << CodecError::Level::Document
            << QStringLiteral("\"Questions\"[0]: \"Ask\" should be a text, found number");
    }
    void errorsAsFromTheFullParser()
    {
        QFETCH(QByteArray, text);
        QFETCH(CodecError::Level, level);
        QFETCH(QString, reason);
        try {
            AxoHandle::examFromJsonText(text);
            // Reached only when no error was thrown; without it a text accepted by mistake would
            // pass the test.
            QFAIL("reading should fail");
        } catch (const CodecError &error) {
            QCOMPARE(error.level(), level);
            if (!reason.isEmpty())
                QCOMPARE(error.reason(), reason);
        }
    }

    void generatedDocuments()
    {
        int taken = 0;
        int refused = 0;
        for (quint32 seed = 1; seed <= 1500; ++seed) {
            // The seed goes into the failure message, so a failing document can be generated again
            // by itself.
            const QByteArray text = ExamDocumentGenerator(seed).exam();
            QVERIFY2(countsLikeFullReading(text), qPrintable(QStringLiteral("seed %1").arg(seed)));
            if (readsLikeFullParser(text)) {
                ++taken;
            } else {
                // readsLikeFullParser() also returns false when the roads disagree. Asking the
                // reader again makes sure that it really declined the text, so a disagreement
                // fails here and is not counted as refused.
                QVERIFY2(!ExamJsonReader::tryRead(text), qPrintable(QStringLiteral("seed %1").arg(seed)));
                ++refused;
            }
        }
        // Both kinds occur, so both roads were compared.
        QVERIFY2(taken > 100 && refused > 100, qPrintable(QStringLiteral("%1 taken, %2 refused").arg(taken).arg(refused)));
    }

    void damagedDocuments()
    {
        // Every single-byte change of a valid document: what the reader takes, the full road reads the same.
        QByteArray valid;
        // The empty text is declined, so at least one document is generated. The search ends at
        // the first seed whose document the reader takes, because damage to an already refused one
        // would show little.
        for (quint32 seed = 1000; !readsLikeFullParser(valid); ++seed)
            valid = ExamDocumentGenerator(seed).exam();
        // Bytes that matter to a JSON reader: brackets, separators, quote and backslash, parts of
        // numbers and literals, a control character, and two bytes that break UTF-8.
        static const QByteArray replacements("{}[],:\"\\ 0-.eE1tfnu\x01\xff\xc3");
        // The fixed seed repeats the same changes on each run, so a failure can be reproduced.
        QRandomGenerator random(42);
        for (int round = 0; round < 3000; ++round) {
            // Each round starts again from the undamaged document, so damage does not pile up.
            // Many of the texts stay readable, or nearly so, and that is where two readers are
            // likely to differ.
            QByteArray text = valid;
            const qsizetype at = qsizetype(random.bounded(quint32(text.size())));
            const char byte = replacements.at(qsizetype(random.bounded(quint32(replacements.size()))));
            switch (random.bounded(3)) {
            case 0:
                text[at] = byte;
                break;
            case 1:
                text.remove(at, 1);
                break;
            default:
                // at is below the size, so a byte is put in front of an existing one, never after
                // the last.
                text.insert(at, byte);
                break;
            }
            QVERIFY2(countsLikeFullReading(text), text.constData());
            // Checked first because declining is allowed here, while readsLikeFullParser() returns
            // false for it.
            if (ExamJsonReader::tryRead(text))
                QVERIFY2(readsLikeFullParser(text), text.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestExamJsonReader)
#include "tst_examjsonreader.moc"
