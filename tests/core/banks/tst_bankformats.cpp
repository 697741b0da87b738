// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankExamBuilder.h"
#include "core/banks/BankReader.h"
#include "core/banks/ExamBankQuestions.h"
#include "core/banks/GiftWriter.h"
#include "core/banks/HtmlText.h"
#include "core/banks/MoodleXmlWriter.h"

#include <QtTest>

namespace {

using Format = BankReader::Format;

// Reads a bank from the test data folder as raw bytes, with no text mode, so line ends reach the
// reader as they are on disk. QUIZMERE_TEST_DIR must be a string literal, since it is joined to
// the path at compile time. A file that can't be opened ends the whole run through qFatal.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QUIZMERE_TEST_DIR "/banks/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Takes a bank through both stages, reading and building. The reader's own notes are dropped here,
// so packed.notes holds only what the builder reports. A bank that does not read aborts the run,
// because a helper that returns a value can't use QVERIFY.
BankExamBuilder::Packed pack(Format format, const QByteArray &bytes)
{
    const BankReadResult bank = BankReader::read(format, bytes);
    if (!bank.ok())
        qFatal("the bank does not read: %d: %s", int(bank.errorLine), qPrintable(bank.error));
    BankExamBuilder::Fields fields;
    fields.uniqueCode = QStringLiteral("NET-1");
    fields.code = QStringLiteral("NET-101");
    return BankExamBuilder::build(bank.questions, fields);
}

// "A:443*|B:80": each choice's label and text, * for a right one.
QString choices(const Questions &question)
{
    // An unset flag counts as a wrong choice. The separators are not escaped, so a text with a
    // colon or bar in it can only be compared with another string made here.
    QStringList parts;
    for (const ChoicesItems &choice : question.ChoicesItems)
        parts.append(choice.ChoiceLabel.value_or(QString()) + u':' + choice.ChoiceText.value_or(QString())
                     + (choice.IsCorrect.value_or(false) ? QStringLiteral("*") : QString()));
    return parts.join(u'|');
}

// "text|[pic]|text": the lines of a reduction, pictures in brackets.
QString lines(const QList<RichLine> &lines)
{
    // An empty line shows as two bars in a row, as in "a|b||c". No lines at all and a single empty
    // line both give an empty string, so this form can't tell them apart.
    QStringList parts;
    for (const RichLine &line : lines)
        parts.append(line.isPicture() ? u'[' + line.picture + u']' : line.text);
    return parts.join(u'|');
}

// Flattens notes to their printed form, so that the tests fix the wording, the question name and
// the line number together.
QStringList notes(const QList<BankNote> &notes)
{
    QStringList texts;
    for (const BankNote &note : notes)
        texts.append(note.toString());
    return texts;
}

// The tag the builder is expected to write for a picture. The name has to be the one in the exam,
// such as router.png.jpg, not the one in the bank.
QString image(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]%1\" />").arg(name);
}

// The category is the first line of a packed question's memo. The name follows on a second line
// when the question has one.
const QString basics = QStringLiteral("Category: $course$/top/Networking/Basics");
const QString security = QStringLiteral("Category: $course$/top/Networking/Security");

// The exported fields of a packed question, for comparing two packings.
QString exported(const Questions &question)
{
    // The type is filled in first, then the four texts in a single call. That call replaces its
    // markers in one pass, so a choice such as "%50% off" is not taken for a marker, as it would
    // be with one arg call after another. ID, unique code and plain text are left out of the
    // comparison.
    return QStringLiteral("%1\n%2\n%3\n%4\n%5")
        .arg(question.QuestionType.value_or(-1))
        .arg(question.AskHtml.value_or(QString()), choices(question), question.Explanation.value_or(QString()),
             question.Memo.value_or(QString()));
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, if there is one. The tests keep no state between them, but several rely on the same
// two fixtures, networking.xml and networking.gift. Adding, moving or removing a question there
// shifts indexes, note line numbers, picture names and counts in more than one table.
class TestBankFormats : public QObject
{
    Q_OBJECT

private slots:
    // The index counts packed questions, not those in the bank. "Which device" is index 3 although
    // "Match the ports" and "Loopback" stand before it in the file, because skipped questions take
    // no place.
    void packedQuestions_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("index");
        // Row values must have exactly the column's type, since Qt Test checks it at run time and
        // does not convert. That is why the type constants go with a qint64 column and the plain
        // index with an int one.
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("askHtml");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("memo");

        const QString xml = QStringLiteral("networking.xml");
        QTest::newRow("xml single choice, picture, paragraphs, reduced feedback")
            << Format::MoodleXml << xml << 0 << Questions::singleChoice
            << QStringLiteral("Look at the router.<br/>%1<br/>Which port does HTTPS use?").arg(image(QStringLiteral("router.png.jpg")))
            << QStringLiteral("A:443*|B:80|C:22") << QStringLiteral("HTTPS listens on port 443.")
            << basics + QStringLiteral("\nName: Default port");
        // Paragraphs are joined with a br tag in the question but with a newline in the
        // explanation. The decoded ampersand is expected bare in AskHtml, not escaped again.
        QTest::newRow("xml multiple choice, entities, negative fractions")
            << Format::MoodleXml << xml << 1 << Questions::multipleChoice
            << QStringLiteral("Which two are private IPv4 ranges?<br/>Choose two & only two.")
            << QStringLiteral("A:10.0.0.0/8*|B:8.8.8.0/24|C:172.16.0.0/12*|D:1.1.1.0/24")
            << QStringLiteral("RFC 1918.\nNot routed on the Internet.") << basics + QStringLiteral("\nName: Private ranges");
        // A true/false question is stored as a single choice with the fixed texts True and False
        // in that order. The right answer only moves the mark, here to B.
        QTest::newRow("xml true/false, auto format, plain feedback, next category")
            << Format::MoodleXml << xml << 2 << Questions::singleChoice << QStringLiteral("Telnet encrypts<br/>its traffic.")
            << QStringLiteral("A:True|B:False*") << QStringLiteral("Telnet sends everything in clear text.")
            << security + QStringLiteral("\nName: Telnet is encrypted");
        // Question 1 already uses router.png.jpg for a different picture, so this one gets the
        // question's number in front: index 3 is question 4, hence q4-. Both names go through one
        // arg call, filling %1 and %2 together.
        QTest::newRow("xml pictures named apart, list reduced")
            << Format::MoodleXml << xml << 3 << Questions::singleChoice
            << QStringLiteral("Which device is shown?<br/>%1<br/>Switch<br/>Hub<br/>%2")
                   .arg(image(QStringLiteral("q4-router.png.jpg")), image(QStringLiteral("my_net.png.jpg")))
            << QStringLiteral("A:Router*|B:Switch") << QString() << security + QStringLiteral("\nName: Which device");

        const QString gift = QStringLiteral("networking.gift");
        QTest::newRow("gift single choice, title, feedback")
            << Format::Gift << gift << 0 << Questions::singleChoice << QStringLiteral("Which port does HTTPS use?")
            << QStringLiteral("A:443*|B:80|C:22") << QStringLiteral("HTTPS listens on port 443.")
            << basics + QStringLiteral("\nName: Default port");
        QTest::newRow("gift multiple choice by weights, \\n")
            << Format::Gift << gift << 1 << Questions::multipleChoice
            << QStringLiteral("Which two are private IPv4 ranges?<br/>Choose two.")
            << QStringLiteral("A:10.0.0.0/8*|B:8.8.8.0/24|C:172.16.0.0/12*") << QString()
            << basics + QStringLiteral("\nName: Private ranges");
        // Without a title the memo is the category alone, with no Name line and no newline at the
        // end.
        QTest::newRow("gift true/false without title")
            << Format::Gift << gift << 2 << Questions::singleChoice << QStringLiteral("Telnet encrypts its traffic.")
            << QStringLiteral("A:True|B:False*") << QStringLiteral("Telnet sends everything in clear text.") << security;
        // The doubled backslashes are C++ escapes, so the expected text holds a single one. The
        // title has a colon of its own, which must not be mistaken for the end of the title.
        QTest::newRow("gift escapes")
            << Format::Gift << gift << 3 << Questions::singleChoice
            << QStringLiteral("Which answer is written a=b {c} ~d #e\\f?") << QStringLiteral("A:a=b {c} ~d #e\\f*|B:a-b")
            << QString() << security + QStringLiteral("\nName: Escapes: all of them");
        // Here the answers stand in the middle of the sentence. The gap they leave becomes five
        // underscores, and the text after it is kept.
        QTest::newRow("gift missing word")
            << Format::Gift << gift << 4 << Questions::singleChoice << QStringLiteral("The _____ learns MAC addresses.")
            << QStringLiteral("A:hub|B:switch*|C:repeater") << QString() << security + QStringLiteral("\nName: Missing word");
        QTest::newRow("gift html format over two lines")
            << Format::Gift << gift << 5 << Questions::singleChoice
            << QStringLiteral("Which protocol is connectionless?<br/>Pick one.") << QStringLiteral("A:UDP*|B:TCP") << QString()
            << security + QStringLiteral("\nName: HTML");
    }
    void packedQuestions()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        QFETCH(int, index);
        const BankExamBuilder::Packed packed = pack(format, fixture(bank));
        // A failed QVERIFY returns from the test at once, so the access below never goes past the
        // end when fewer questions are packed than expected.
        QVERIFY(index < packed.exam.Questions.size());
        const Questions &question = *packed.exam.Questions[index];
        // IDs run from 1 in packing order, one more than the index.
        QCOMPARE(question.ID, std::optional<qint64>(index + 1));
        // QTEST looks up the expected value by column name, so these strings must match the names
        // given in the data slot. The value_or defaults turn an unset field into a plain mismatch.
        QTEST(question.QuestionType.value_or(-1), "type");
        QTEST(question.AskHtml.value_or(QString()), "askHtml");
        QTEST(choices(question), "choices");
        QTEST(question.Explanation.value_or(QString()), "explanation");
        QTEST(question.Memo.value_or(QString()), "memo");
        QCOMPARE(question.uniqueCode, std::optional<QString>(QStringLiteral("NET-1")));
        // The right labels as the answer text, and the plain text without picture lines.
        QStringList right;
        for (const ChoicesItems &choice : question.ChoicesItems) {
            if (choice.IsCorrect.value_or(false))
                right.append(*choice.ChoiceLabel);
        }
        QCOMPARE(question.AnswerContentHtml.value_or(QString()), right.join(QStringLiteral(", ")));
        QVERIFY(!question.Ask.value_or(QString()).contains(QStringLiteral("HTTPPATH")));
    }

    // The lists are compared whole and in order, so an extra note fails the test just as a lost
    // one does. The numbers are lines of the fixture files: inserting a line there moves every
    // note below it.
    void everySkippedOrReducedQuestionIsNoted_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("moodle xml") << Format::MoodleXml << QStringLiteral("networking.xml")
                                    << QStringList{
                                           QStringLiteral("\"Default port\" (line 10): general feedback: markup reduced to text (b)"),
                                           QStringLiteral("\"Match the ports\" (line 90): skipped: matching questions cannot be packed"),
                                           QStringLiteral("\"Loopback\" (line 102): skipped: short-answer questions cannot be packed"),
                                           QStringLiteral("\"Which device\" (line 113): question text: markup reduced to text (ul, li)"),
                                           QStringLiteral("\"Describe a VLAN\" (line 135): skipped: essay questions cannot be packed"),
                                           QStringLiteral("\"Hops\" (line 143): skipped: numerical questions cannot be packed"),
                                           QStringLiteral("\"Cloze\" (line 152): skipped: cloze (multianswer) questions cannot be packed"),
                                       };
        QTest::newRow("gift") << Format::Gift << QStringLiteral("networking.gift")
                              << QStringList{
                                     QStringLiteral("line 4: answer feedback left out"),
                                     QStringLiteral("line 27: skipped: matching questions cannot be packed"),
                                     QStringLiteral("line 32: skipped: short-answer questions cannot be packed"),
                                     QStringLiteral("line 34: skipped: numerical questions cannot be packed"),
                                     QStringLiteral("line 36: skipped: essay questions cannot be packed"),
                                     QStringLiteral("line 38: skipped: no answers in { } (a description cannot be packed)"),
                                     QStringLiteral("line 42: question text: markup reduced to text (b)"),
                                 };
    }
    // Skipping a question is no error: the read still succeeds and the loss is told only in the
    // notes. These come from the reader, before anything is built.
    void everySkippedOrReducedQuestionIsNoted()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        const BankReadResult result = BankReader::read(format, fixture(bank));
        QVERIFY(result.ok());
        QTEST(notes(result.notes), "expected");
    }

    void embeddedPicturesAreNamedOnceEach()
    {
        const BankExamBuilder::Packed packed = pack(Format::MoodleXml, fixture(QStringLiteral("networking.xml")));
        // Pictures are listed in the order in which the questions use them, and packed.pictures
        // follows the same order, so the positions below match these names.
        QCOMPARE(packed.exam.ExamImgs,
                 (QStringList{QStringLiteral("router.png.jpg"), QStringLiteral("q4-router.png.jpg"), QStringLiteral("my_net.png.jpg")}));
        QCOMPARE(packed.pictures.size(), 3);
        // The first and the third are the same red picture, the second a blue one: names follow content.
        QCOMPARE(packed.pictures[0].bytes, packed.pictures[2].bytes);
        // Had the second picture been folded into the first by name, question 4 would show the
        // wrong image. Equal bytes under another name, as in the third, still get an entry of
        // their own.
        QVERIFY(packed.pictures[0].bytes != packed.pictures[1].bytes);
        // The data keeps its PNG signature although the name in the exam ends in .jpg: only the
        // name changes, the bytes are not converted.
        QVERIFY(packed.pictures[0].bytes.startsWith("\x89PNG"));
        const Questions &first = *packed.exam.Questions[0];
        QCOMPARE(first.ImagesItems.size(), 1);
        QCOMPARE(first.ImagesItems[0].PictureName, std::optional<QString>(QStringLiteral("router.png.jpg")));
        // The fixture does give reader notes, but pack drops those. Empty here means that the
        // builder itself had nothing to report.
        QVERIFY(packed.notes.isEmpty());
        // True/false has its own count although it is stored as a single choice. The two singles
        // are "Default port" and "Which device"; with one multiple choice and one true/false they
        // make up the four packed questions.
        QCOMPARE(packed.singleChoice, 2);
        QCOMPARE(packed.multipleChoice, 1);
        QCOMPARE(packed.trueFalse, 1);
    }

    void htmlReduction_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("dropped");
        QTest::newRow("paragraphs") << QStringLiteral("<p>a</p><p>b</p>") << QStringLiteral("a|b") << QStringList();
        // The first break ends a, the second ends b and the third ends a line with nothing on it,
        // which gives the empty entry between b and c.
        QTest::newRow("breaks, an empty line between") << QStringLiteral("a<br>b<br/><br />c") << QStringLiteral("a|b||c")
                                                       << QStringList();
        // A picture splits the line it stands in, and the blanks left at the cut are trimmed from
        // the text on both sides.
        QTest::newRow("picture on its own line") << QStringLiteral("a <img src=\"@@PLUGINFILE@@/x.png\"> b<br>c")
                                                 << QStringLiteral("a|[x.png]|b|c") << QStringList();
        // The breaks next to the picture only end the lines that the picture would have ended
        // anyway, so they add nothing. The row also covers single quotes and a file name with %20,
        // which comes out as a blank.
        QTest::newRow("picture between breaks adds no empty line")
            << QStringLiteral("a<br/><img src='@@PLUGINFILE@@/x%20y.png' /><br/>b") << QStringLiteral("a|[x y.png]|b") << QStringList();
        // The no-break space is decoded after white space has been dealt with as far as the result
        // shows: it stays as U+00A0 and is not folded into a plain blank. An unknown entity and a
        // lone ampersand stay as written.
        QTest::newRow("white space collapses, entities decoded")
            << QStringLiteral("  one\n  two&nbsp;&amp; &lt;three&gt; &#233;&#xE9; &bogus; & ") << QStringLiteral("one two\u00a0& <three> éé &bogus; &")
            << QStringList();
        QTest::newRow("inline markup reduced") << QStringLiteral("<b>bold</b> and <a href=\"x\">link</a>")
                                               << QStringLiteral("bold and link") << QStringList{QStringLiteral("b"), QStringLiteral("a")};
        // The list has two li elements but the tag is reported once. Tags that reduce without
        // loss, such as p, br and span in the other rows, are not reported.
        QTest::newRow("lists give lines") << QStringLiteral("<ul><li>x</li><li>y</li></ul>") << QStringLiteral("x|y")
                                          << QStringList{QStringLiteral("ul"), QStringLiteral("li")};
        QTest::newRow("outside picture dropped") << QStringLiteral("<img src=\"http://example.org/a.png\">text")
                                                 << QStringLiteral("text") << QStringList{QStringLiteral("img (not embedded)")};
        // Unlike bold or a link, where the tag goes and the text stays, a script loses its content
        // as well, and a and b join on one line.
        QTest::newRow("script content dropped") << QStringLiteral("a<script>alert(1)</script>b") << QStringLiteral("ab")
                                                << QStringList{QStringLiteral("script")};
        // A < begins a tag only when what follows can be one. Before a blank or a digit it is
        // ordinary text, so "1 < 2" and "<3" survive.
        QTest::newRow("comments, spans and a lone < kept as text")
            << QStringLiteral("<!-- c --><span>1 < 2</span> <3") << QStringLiteral("1 < 2 <3") << QStringList();
        QTest::newRow("unclosed tag is text") << QStringLiteral("a <b") << QStringLiteral("a <b") << QStringList();
        QTest::newRow("empty") << QString() << QString() << QStringList();
    }
    void htmlReduction()
    {
        QFETCH(QString, html);
        const HtmlText::Reduced reduced = HtmlText::reduce(html);
        QTEST(lines(reduced.lines), "lines");
        QTEST(reduced.droppedTags, "dropped");
    }

    void giftQuestions_data()
    {
        QTest::addColumn<QByteArray>("gift");
        QTest::addColumn<QString>("choices"); // "+" single, "*" multiple, then the choices
        QTest::addColumn<QString>("text");
        QTest::newRow("T") << QByteArray("Q {T}") << QStringLiteral("+A:True*|B:False") << QStringLiteral("Q");
        // The two feedback texts after # are not taken for choices. False is right, so the mark
        // goes to B while the order stays True, False.
        QTest::newRow("false, lower case, feedback") << QByteArray("Q {false#no#yes}") << QStringLiteral("+A:True|B:False*")
                                                     << QStringLiteral("Q");
        QTest::newRow("one = is single") << QByteArray("Q{=a~b~c}") << QStringLiteral("+A:a*|B:b|C:c") << QStringLiteral("Q");
        // These rows set the line between the two types. A single = among ~ answers is a single
        // choice; a second = makes it multiple, as does a right answer that is marked by a weight
        // on ~, even when that weight is 100 and no other answer is right.
        QTest::newRow("two = with a ~ is multiple") << QByteArray("Q{=a=b~c}") << QStringLiteral("*A:a*|B:b*|C:c")
                                                    << QStringLiteral("Q");
        QTest::newRow("a weight makes it multiple") << QByteArray("Q{~%100%a ~b}") << QStringLiteral("*A:a*|B:b")
                                                    << QStringLiteral("Q");
        // Weights of 100 on = and 0 on ~ say only what the signs say already, so the question
        // stays a single choice.
        QTest::newRow("weights written out on a single choice") << QByteArray("Q{=%100%a ~%0%b}") << QStringLiteral("+A:a*|B:b")
                                                                << QStringLiteral("Q");
        // A positive weight marks a right answer and a negative one a wrong answer. The three
        // weights add up to 99.99999, so the total must not be required to be exactly 100.
        QTest::newRow("decimal weights") << QByteArray("Q{~%33.33333%a ~%33.33333%b ~%33.33333%c ~%-50%d}")
                                         << QStringLiteral("*A:a*|B:b*|C:c*|D:d") << QStringLiteral("Q");
        // The byte order mark has to be removed before the first line can be seen as a comment.
        // The later comment stands between the text and its answers and must not end up in the
        // question.
        QTest::newRow("CRLF, BOM, comments inside")
            << QByteArray("\xEF\xBB\xBF// c\r\n::T::Q\r\n// inside\r\n{\r\n=a\r\n~b\r\n}\r\n") << QStringLiteral("+A:a*|B:b")
            << QStringLiteral("Q");
        QTest::newRow("escaped braces and colons in text") << QByteArray("a\\:b \\{x\\} {=1~2}") << QStringLiteral("+A:1*|B:2")
                                                           << QStringLiteral("a:b {x}");
        // With the plain format the angle brackets are text, so they reach AskHtml unchanged
        // instead of being reduced as in the HTML rows.
        QTest::newRow("plain format keeps markup as text") << QByteArray("[plain]<b>x</b> {=1~2}") << QStringLiteral("+A:1*|B:2")
                                                           << QStringLiteral("<b>x</b>");
        QTest::newRow("non-ASCII") << QByteArray("Welcher Port? 日本 {=ü~ß}") << QStringLiteral("+A:ü*|B:ß")
                                   << QStringLiteral("Welcher Port? 日本");
    }
    void giftQuestions()
    {
        QFETCH(QByteArray, gift);
        const BankReadResult result = BankReader::read(Format::Gift, gift);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // Each row must give exactly one question. This check also stands before first(), which
        // must not be called on an empty list.
        QCOMPARE(result.questions.size(), 1);
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("U");
        const BankExamBuilder::Packed packed = BankExamBuilder::build(result.questions, fields);
        const Questions &question = *packed.exam.Questions.first();
        // The sign in front carries the type, so one string covers type, labels, texts and marks.
        // Everything other than a single choice shows as an asterisk.
        QTEST((question.QuestionType == Questions::singleChoice ? QStringLiteral("+") : QStringLiteral("*")) + choices(question),
              "choices");
        QTEST(question.AskHtml.value_or(QString()), "text");
    }

    // Lines count from 1; 0 means that the error concerns the bank as a whole. The message is only
    // the start of the expected one, so rows that end in "XML: " leave the detail after it open.
    void badBanks_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("xml empty") << Format::MoodleXml << QByteArray(" \n") << qint64(1) << QStringLiteral("the bank is empty");
        QTest::newRow("xml not well-formed") << Format::MoodleXml << QByteArray("<quiz>\n<question type=\"truefalse\">\n</quiz>")
                                             << qint64(3) << QStringLiteral("not well-formed XML: ");
        QTest::newRow("xml not a quiz") << Format::MoodleXml << QByteArray("<?xml version=\"1.0\"?>\n<html/>") << qint64(2)
                                        << QStringLiteral("not a Moodle XML bank: the document is <html>, not <quiz>");
        QTest::newRow("xml text, not XML") << Format::MoodleXml << QByteArray("Q {=a ~b}") << qint64(1)
                                           << QStringLiteral("not well-formed XML: ");
        QTest::newRow("xml two documents") << Format::MoodleXml << QByteArray("<quiz/>\n<quiz/>") << qint64(2)
                                           << QStringLiteral("not well-formed XML: ");
        // Two cases are kept apart: a bank whose questions are all skipped, as with this lone
        // essay, and the empty quiz in the next row that holds none at all.
        QTest::newRow("xml nothing packable")
            << Format::MoodleXml
            << QByteArray("<quiz><question type=\"essay\"><name><text>E</text></name></question></quiz>") << qint64(0)
            << QStringLiteral("no question of the bank can be packed");
        QTest::newRow("xml no questions") << Format::MoodleXml << QByteArray("<quiz></quiz>") << qint64(0)
                                          << QStringLiteral("the bank holds no question");
        QTest::newRow("gift empty") << Format::Gift << QByteArray("") << qint64(1) << QStringLiteral("the bank is empty");
        QTest::newRow("gift only comments") << Format::Gift << QByteArray("// a\n// b\n") << qint64(1)
                                            << QStringLiteral("the bank is empty: it has no question");
        QTest::newRow("gift, not: prose") << Format::Gift << QByteArray("Dear reader,\n\nthis is a letter.\n") << qint64(1)
                                          << QStringLiteral("not a GIFT bank: no question has its answers in { }");
        QTest::newRow("gift, not: XML") << Format::Gift << QByteArray("<quiz>\n</quiz>\n") << qint64(1)
                                        << QStringLiteral("not a GIFT bank: no question has its answers in { }");
        // The bad bytes are on the third line, after the question and an empty line. The good
        // question before them does not save the bank.
        QTest::newRow("gift binary") << Format::Gift << QByteArray("Q {=a ~b}\n\n\xff\xfe") << qint64(3)
                                     << QStringLiteral("not a GIFT bank: the line is not UTF-8 text");
        QTest::newRow("gift unclosed answers") << Format::Gift << QByteArray("// c\nQ {\n=a\n~b\n\nR {=a ~b}") << qint64(2)
                                               << QStringLiteral("the answers that start with { are not closed");
        QTest::newRow("gift unclosed title") << Format::Gift << QByteArray("\n::T Q {=a ~b}") << qint64(2)
                                             << QStringLiteral("the title that starts with :: is not closed");
        QTest::newRow("gift stray }") << Format::Gift << QByteArray("Q } {=a ~b}") << qint64(1)
                                      << QStringLiteral("} without {; write \\} for the character");
        QTest::newRow("gift bad weight") << Format::Gift << QByteArray("Q {\n=a\n~%x%b\n}") << qint64(3)
                                         << QStringLiteral("the weight of an answer must be %number% between -100 and 100");
        // Q has a single right answer and nothing to choose from, and R has an empty pair of
        // braces. Both are skipped, one after the other, until nothing is left, which is an error
        // and not an empty success.
        QTest::newRow("gift nothing packable") << Format::Gift << QByteArray("Q {=a}\n\nR {}") << qint64(0)
                                               << QStringLiteral("no question of the bank can be packed");
        QTest::newRow("gift no right answer") << Format::Gift << QByteArray("Q {~a ~b}") << qint64(0)
                                              << QStringLiteral("no question of the bank can be packed");
    }
    void badBanks()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, bank);
        const BankReadResult result = BankReader::read(format, bank);
        QVERIFY(!result.ok());
        // A failed read hands out no questions, not even those read before the error, so a caller
        // can't pack half a bank by mistake.
        QVERIFY(result.questions.isEmpty());
        QTEST(result.errorLine, "line");
        QFETCH(QString, message);
        QVERIFY2(result.error.startsWith(message), qPrintable(result.error));
    }

    // Packed, written out and read back: the same exportable questions, the same pictures.
    void roundTrip_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("bank");
        QTest::newRow("moodle xml") << Format::MoodleXml << QStringLiteral("networking.xml");
        QTest::newRow("gift") << Format::Gift << QStringLiteral("networking.gift");
    }
    void roundTrip()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        // What the fixture has that can't be packed is already gone after this first packing. From
        // here on nothing may be lost, which is why the notes further down have to be empty.
        const BankExamBuilder::Packed first = pack(format, fixture(bank));
        const ExamBankQuestions::Result questions = ExamBankQuestions::collect(first.exam);
        QVERIFY(questions.notes.isEmpty());
        QByteArray written;
        if (format == Format::MoodleXml) {
            // The writer asks for picture bytes by name through this function. It holds a
            // reference to first, which outlives the call to write, and returns nullopt for a name
            // the exam does not have.
            const auto pictures = [&first](const QString &name) -> std::optional<QByteArray> {
                for (const BankExamBuilder::Picture &picture : first.pictures) {
                    if (picture.name == name)
                        return picture.bytes;
                }
                return std::nullopt;
            };
            const MoodleXmlWriter::Result xml = MoodleXmlWriter::write(questions.questions, pictures);
            QVERIFY(xml.notes.isEmpty());
            written = xml.xml;
        } else {
            written = GiftWriter::write(questions.questions).text;
        }
        const BankReadResult back = BankReader::read(format, written);
        // The written bank is added to the message, since a failure to read it back can't be
        // understood without seeing it.
        QVERIFY2(back.ok(), qPrintable(back.error + QString::fromUtf8(written)));
        QVERIFY2(back.notes.isEmpty(), qPrintable(notes(back.notes).join(u'\n')));
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("NET-1");
        const BankExamBuilder::Packed second = BankExamBuilder::build(back.questions, fields);
        QCOMPARE(second.exam.Questions.size(), first.exam.Questions.size());
        // Safe to index both lists only because their sizes were compared just before.
        for (qsizetype i = 0; i < first.exam.Questions.size(); ++i)
            QCOMPARE(exported(*second.exam.Questions[i]), exported(*first.exam.Questions[i]));
        // The names have to survive a change in each direction: router.png.jpg goes out as
        // router.png and comes back with .jpg added. If the ending were not taken off on the way
        // out, each trip would make the name longer.
        QCOMPARE(second.exam.ExamImgs, first.exam.ExamImgs);
        for (qsizetype i = 0; i < first.pictures.size(); ++i)
            QCOMPARE(second.pictures[i].bytes, first.pictures[i].bytes);
    }

    // Texts that look like the formats' own syntax come back as they were, in both formats.
    void awkwardTextsComeBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("choices"); // the first is the right one
        QTest::addColumn<QString>("explanation");
        // At the start of a line, // opens a comment in GIFT and $CATEGORY: sets the category.
        // Written without care, these texts would vanish or change the question's category.
        QTest::newRow("comment-like text") << QString() << QStringLiteral("// not a comment") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                           << QString();
        QTest::newRow("category-like text") << QString() << QStringLiteral("$CATEGORY: x") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                            << QString();
        // A format marker may stand right after a title or at the very start, so there is a row
        // for each place. The text must come back with its brackets and tags, not as a bold x.
        QTest::newRow("format-like text after a title") << QStringLiteral("T") << QStringLiteral("[html]<b>x</b>")
                                                        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QString();
        QTest::newRow("format-like text") << QString() << QStringLiteral("[html]<b>x</b>") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                          << QString();
        // A choice that starts with %50% looks like a weight once a = or ~ stands before it, and
        // -> is the arrow of matching answers.
        QTest::newRow("weights and arrows in choices")
            << QStringLiteral("N") << QStringLiteral("Q") << QStringList{QStringLiteral("%50% off"), QStringLiteral("a -> b"), QStringLiteral("%")}
            << QStringLiteral("x -> y");
        // The ]]> would close a CDATA section in XML, and &amp; must not come back as a bare &. In
        // the question text \\n is a backslash and an n, which must not turn into a line break,
        // while the explanation has a real newline next to a literal br tag.
        QTest::newRow("special characters everywhere")
            << QStringLiteral("::a:: {b} #c ~d =e \\f") << QStringLiteral("1 < 2 & 3 > 2 \"q\" {x} ~=#: \\n")
            << QStringList{QStringLiteral("<b>&amp;</b>"), QStringLiteral("]]> ~=")} << QStringLiteral("line one\nline two <br/> & ]]>");
        // An empty line ends a question in GIFT, so the one inside the text has to be written in
        // another way. The second choice is empty and must still come back as a choice.
        QTest::newRow("empty lines inside") << QString() << QStringLiteral("a\n\nb") << QStringList{QStringLiteral("a"), QStringLiteral("")}
                                            << QString();
    }
    void awkwardTextsComeBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QStringList, choices);
        QFETCH(QString, explanation);
        // The question is built by hand and not read from a bank, so no reader has touched the
        // awkward text before it is written for the first time.
        BankQuestion question;
        question.kind = BankQuestion::Kind::SingleChoice;
        question.name = name;
        // The empty second value means that the line has no picture. "a\n\nb" splits into three
        // lines, with the middle one empty.
        for (const QString &line : text.split(u'\n'))
            question.lines.append({line, QString()});
        for (qsizetype i = 0; i < choices.size(); ++i)
            question.choices.append({choices[i], i == 0});
        question.explanation = explanation;
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("U");
        const BankExamBuilder::Packed packed = BankExamBuilder::build({question}, fields);
        const QList<BankQuestion> out = ExamBankQuestions::collect(packed.exam).questions;
        for (const Format format : {Format::Gift, Format::MoodleXml}) {
            const QByteArray written = format == Format::Gift
                                           ? GiftWriter::write(out).text
                                           : MoodleXmlWriter::write(out, [](const QString &) { return std::nullopt; }).xml;
            const BankReadResult back = BankReader::read(format, written);
            QVERIFY2(back.ok(), qPrintable(back.error + u'\n' + QString::fromUtf8(written)));
            QCOMPARE(back.questions.size(), 1);
            const BankExamBuilder::Packed again = BankExamBuilder::build(back.questions, fields);
            // Both sides have gone through the builder, so any change it makes itself is the same
            // in each and only losses in writing or reading show. QVERIFY2 is used to print the
            // written bank with the question.
            QVERIFY2(exported(*again.exam.Questions.first()) == exported(*packed.exam.Questions.first()),
                     qPrintable(exported(*again.exam.Questions.first()) + u'\n' + QString::fromUtf8(written)));
        }
    }

    // A category holds until the next one, also one that is empty.
    void categoriesComeBack_data()
    {
        QTest::addColumn<Format>("format");
        QTest::newRow("gift") << Format::Gift;
        QTest::newRow("moodle xml") << Format::MoodleXml;
    }
    void categoriesComeBack()
    {
        QFETCH(Format, format);
        QList<BankQuestion> questions(3);
        // The middle question has no category. The writer has to end top/a explicitly, or the
        // reader would carry it over to that question.
        const QStringList categories{QStringLiteral("top/a"), QString(), QStringLiteral("top/b")};
        for (qsizetype i = 0; i < questions.size(); ++i) {
            questions[i].lines = {{QStringLiteral("Q"), QString()}};
            questions[i].choices = {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}};
            questions[i].category = categories[i];
        }
        const QByteArray written = format == Format::Gift
                                       ? GiftWriter::write(questions).text
                                       : MoodleXmlWriter::write(questions, [](const QString &) { return std::nullopt; }).xml;
        const BankReadResult back = BankReader::read(format, written);
        QCOMPARE(back.questions.size(), 3);
        for (qsizetype i = 0; i < questions.size(); ++i)
            QCOMPARE(back.questions[i].category, categories[i]);
    }

    // In AskHtml the mark [HTTPPATH] stands for a picture's path. The same letters in a question's
    // text are therefore changed to round brackets, and the builder, not the reader, adds a note
    // about it.
    void placeholderTextIsNotAPicture()
    {
        const BankReadResult bank = BankReader::read(Format::Gift, "Q [HTTPPATH]x {=a ~b}");
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("U");
        const BankExamBuilder::Packed packed = BankExamBuilder::build(bank.questions, fields);
        QCOMPARE(packed.exam.Questions.first()->AskHtml, std::optional<QString>(QStringLiteral("Q (HTTPPATH)x")));
        QCOMPARE(notes(packed.notes),
                 QStringList{QStringLiteral("line 1: the text [HTTPPATH] marks pictures in an exam; written as (HTTPPATH)")});
    }

    void exportNamesWhatItCannotExport()
    {
        Exam exam;
        // Adds a question with just the fields the export looks at. An unset type stands for a
        // question of text only.
        const auto add = [&exam](qint64 id, std::optional<qint64> type, QList<ChoicesItems> choices) {
            auto question = std::make_shared<Questions>();
            question->ID = id;
            question->QuestionType = type;
            question->AskHtml = QStringLiteral("Q%1").arg(id);
            question->ChoicesItems = choices;
            exam.Questions.append(question);
        };
        // IsCorrect is left unset on the wrong choice, so the test also covers that unset counts
        // as wrong.
        ChoicesItems right, wrong;
        right.ChoiceText = QStringLiteral("r");
        right.IsCorrect = true;
        wrong.ChoiceText = QStringLiteral("w");
        add(1, Questions::dragAndDrop, {});
        add(2, Questions::hotArea, {});
        add(3, std::nullopt, {});
        add(4, Questions::singleChoice, {wrong, wrong});
        add(5, Questions::singleChoice, {right, wrong});
        add(6, Questions::singleChoice, {right, right});
        const ExamBankQuestions::Result result = ExamBankQuestions::collect(exam);
        // Question 5 gives no note, as it goes out unchanged. Question 6 is noted but still
        // exported, so a note does not always mean that a question was left out.
        QCOMPARE(notes(result.notes), (QStringList{
                                          QStringLiteral("question 1: not exportable: drag and drop"),
                                          QStringLiteral("question 2: not exportable: hot area"),
                                          QStringLiteral("question 3: not exportable: text only"),
                                          QStringLiteral("question 4: not exportable: no choice is right"),
                                          QStringLiteral("question 6: a single choice with 2 right choices goes out as multiple choice"),
                                      }));
        // Only questions 5 and 6 remain, in exam order. The second has become multiple choice
        // because two of its choices are right.
        QCOMPARE(result.questions.size(), 2);
        QCOMPARE(result.questions[0].kind, BankQuestion::Kind::SingleChoice);
        QCOMPARE(result.questions[1].kind, BankQuestion::Kind::MultipleChoice);
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("safe");
        QTest::addColumn<QString>("bankName"); // of the exam's name, back out
        QTest::newRow("png") << QStringLiteral("a.png") << QStringLiteral("a.png") << QStringLiteral("a.png");
        QTest::newRow("jpg stays") << QStringLiteral("a.JPG") << QStringLiteral("a.JPG") << QStringLiteral("a.JPG");
        // Only the part after the last slash is kept. Blank and bracket are replaced one for one,
        // so " (" gives two underscores.
        QTest::newRow("folders and blanks") << QStringLiteral("x/y/my pic (1).gif") << QStringLiteral("my_pic__1_.gif")
                                            << QStringLiteral("my_pic__1_.gif");
        // The leading dot becomes an underscore, which gives "_." and, with the ending added,
        // "_..jpg". Going back out, the .jpg stays, unlike with a.png.jpg, where taking it off
        // leaves a name with a picture ending.
        QTest::newRow("dots cannot lead out") << QStringLiteral("..") << QStringLiteral("_.") << QStringLiteral("_..jpg");
        QTest::newRow("non-ASCII") << QStringLiteral("bild-ü.png") << QStringLiteral("bild-_.png") << QStringLiteral("bild-_.png");
    }
    void pictureNames()
    {
        QFETCH(QString, reference);
        QFETCH(QString, safe);
        QCOMPARE(BankExamBuilder::safePictureName(reference), safe);
        // Forms the exam's name as the other tests expect it: .jpg is added unless the name
        // already ends so in upper or lower case. a.png becomes a.png.jpg, and a.JPG stays.
        QString examName = safe.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ? safe : safe + QStringLiteral(".jpg");
        QTEST(MoodleXmlWriter::bankPictureName(examName), "bankName");
    }
};

// Runs without a GUI application, so the tests need no display. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBankFormats)
#include "tst_bankformats.moc"
