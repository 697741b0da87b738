// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestEnvironment.h"

#include "core/authoring/ExamPacker.h"
#include "core/banks/BankExamBuilder.h"
#include "core/banks/BankReader.h"
#include "core/banks/ExamBankQuestions.h"
#include "core/banks/GiftWriter.h"
#include "core/banks/HtmlText.h"
#include "core/banks/MoodleXmlWriter.h"
#include "core/pictures/DragDropBoard.h"
#include "core/pictures/DragDropNumbers.h"
#include "core/pictures/PictureRows.h"
#include "core/pictures/painted/TextTilePainter.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/AnswerSteps.h"

#include <QtTest>

namespace {

using Format = BankReader::Format;

// Reads a whole bank from the test folder. A file that does not open ends the program through
// qFatal instead of failing one row, because the QVERIFY macros return without a value and so do
// not fit a helper that returns data.
QByteArray fixture(const QString &name)
{
    // The macro has to expand to a string literal: the compiler joins it with "/banks/" before
    // QStringLiteral sees the result. A path without quotes would not compile.
    QFile file(QStringLiteral(QUIZMERE_TEST_DIR "/banks/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Runs the two steps that most tests here need: read the bank, then build the exam from its
// questions. Only what the builder notes ends up in the result. The reader's notes stay behind in
// the BankReadResult, so tests about those call BankReader::read themselves.
BankExamBuilder::Packed pack(Format format, const QByteArray &bytes)
{
    const BankReadResult bank = BankReader::read(format, bytes);
    // A bank that does not read would hand the builder an empty list, and the callers go on to
    // index into the questions. Stopping here gives the reader's line and message instead of a
    // crash further on.
    if (!bank.ok())
        qFatal("the bank does not read: %d: %s", int(bank.errorLine), qPrintable(bank.error));
    BankExamBuilder::Fields fields;
    fields.uniqueCode = QStringLiteral("NET-1");
    fields.code = QStringLiteral("NET-101");
    // One painter serves every call. As a local static it is made on the first call, when
    // QTEST_MAIN has already created the application object, and it outlives the build that gets
    // its address.
    static const TextTilePainter tiles;
    return BankExamBuilder::build(bank.questions, fields, &tiles);
}

// A Moodle XML bank of one question of the given type and inner elements.
QByteArray xmlQuestion(const QByteArray &type, const QByteArray &inner)
{
    return "<quiz><question type=\"" + type + "\"><name><text>N</text></name>"
           "<questiontext format=\"html\"><text>Q</text></questiontext>" + inner + "</question></quiz>";
}

// "A:443*|B:80": each choice's label and text, * for a right one.
QString choices(const Questions &question)
{
    QStringList parts;
    // A choice without a label or text gives an empty part, and one without IsCorrect counts as
    // wrong. An empty second choice thus still shows up as "B:" and the position of the others
    // stays visible.
    for (const ChoicesItems &choice : question.ChoicesItems)
        parts.append(choice.ChoiceLabel.value_or(QString()) + u':' + choice.ChoiceText.value_or(QString())
                     + (choice.IsCorrect.value_or(false) ? QStringLiteral("*") : QString()));
    return parts.join(u'|');
}

// "text|[pic]|text": the lines of a reduction, pictures in brackets.
QString lines(const QList<RichLine> &lines)
{
    QStringList parts;
    // An empty text line adds an empty part, so "a|b||c" stands for four lines, the third of them
    // empty. That keeps blank lines apart from lines that were never made.
    for (const RichLine &line : lines)
        parts.append(line.isPicture() ? u'[' + line.picture + u']' : line.text);
    return parts.join(u'|');
}

// Keeps the order of the notes, so a comparison with an expected list checks order and number as
// well as wording.
QStringList notes(const QList<BankNote> &notes)
{
    QStringList texts;
    for (const BankNote &note : notes)
        texts.append(note.toString());
    return texts;
}

// Gives the tag character for character as the builder writes it into AskHtml, down to the space
// before the slash. The tests compare whole strings, so a change in the builder's markup has to be
// made here too.
QString image(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]%1\" />").arg(name);
}

// The first line of the memo of a packed question. A question with a title has "\nName: ..." after
// it, which the rows add; one without a title has the category alone.
const QString basics = QStringLiteral("Category: $course$/top/Networking/Basics");
const QString security = QStringLiteral("Category: $course$/top/Networking/Security");

// The exported fields of a packed question, for comparing two packings.
QString exported(const Questions &question)
{
    // The number goes in first, then the four texts together. The arg() overload with several
    // strings fills %2 to %5 in one pass, so a text that itself holds something like "%50% off" is
    // not searched for place markers. Calls chained one by one would replace inside texts already
    // put in. The ID is left out, since two packings of the same questions may number them
    // differently.
    return QStringLiteral("%1\n%2\n%3\n%4\n%5")
        .arg(question.QuestionType.value_or(-1))
        .arg(question.AskHtml.value_or(QString()), choices(question), question.Explanation.value_or(QString()),
             question.Memo.value_or(QString()));
}

} // namespace

// Qt Test calls the private slots one after another. Where a test has a partner ending in _data,
// that one runs first to fill a table, and the test then runs once per row, taking its values with
// QFETCH. The tests pass no results to each other: each reads or builds its own bank, so rows can
// be added, moved or run alone.
class TestBankFormats : public QObject
{
    Q_OBJECT

private slots:
    // The index counts packed questions, not those in the bank, because skipped ones get no place.
    // In the XML bank "Which device" is at 4: before it come three choice questions and the
    // matching question at 3, while the short-answer "Loopback" takes no index.
    void packedQuestions_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("askHtml");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("memo");

        const QString xml = QStringLiteral("networking.xml");
        // Lines of the question text are joined with <br/>, and a picture takes a line of its own.
        // Its exam name is the bank's name with .jpg added, here router.png.jpg.
        QTest::newRow("xml single choice, picture, paragraphs, reduced feedback")
            << Format::MoodleXml << xml << 0 << Questions::singleChoice
            << QStringLiteral("Look at the router.<br/>%1<br/>Which port does HTTPS use?").arg(image(QStringLiteral("router.png.jpg")))
            << QStringLiteral("A:443*|B:80|C:22") << QStringLiteral("HTTPS listens on port 443.")
            << basics + QStringLiteral("\nName: Default port");
        // The explanation keeps its two paragraphs as lines parted by \n, whereas the question
        // text parts them by <br/>. The & is expected decoded in AskHtml.
        QTest::newRow("xml multiple choice, entities, negative fractions")
            << Format::MoodleXml << xml << 1 << Questions::multipleChoice
            << QStringLiteral("Which two are private IPv4 ranges?<br/>Choose two & only two.")
            << QStringLiteral("A:10.0.0.0/8*|B:8.8.8.0/24|C:172.16.0.0/12*|D:1.1.1.0/24")
            << QStringLiteral("RFC 1918.\nNot routed on the Internet.") << basics + QStringLiteral("\nName: Private ranges");
        // A true/false question has no type of its own in the exam: it becomes a single choice
        // with True as A and False as B, whichever is right.
        QTest::newRow("xml true/false, auto format, plain feedback, next category")
            << Format::MoodleXml << xml << 2 << Questions::singleChoice << QStringLiteral("Telnet encrypts<br/>its traffic.")
            << QStringLiteral("A:True|B:False*") << QStringLiteral("Telnet sends everything in clear text.")
            << security + QStringLiteral("\nName: Telnet is encrypted");
        // The first question already took router.png.jpg for another picture, so this one gets the
        // question's number in front: index 4, ID 5, hence q5-router.png.jpg. The second picture
        // clashes with nothing and keeps its plain name. The list items Switch and Hub follow as
        // lines.
        QTest::newRow("xml pictures named apart, list reduced")
            << Format::MoodleXml << xml << 4 << Questions::singleChoice
            << QStringLiteral("Which device is shown?<br/>%1<br/>Switch<br/>Hub<br/>%2")
                   .arg(image(QStringLiteral("q5-router.png.jpg")), image(QStringLiteral("my_net.png.jpg")))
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
        // Without a title the memo is the category alone, with neither a "Name:" line nor a
        // trailing line break.
        QTest::newRow("gift true/false without title")
            << Format::Gift << gift << 2 << Questions::singleChoice << QStringLiteral("Telnet encrypts its traffic.")
            << QStringLiteral("A:True|B:False*") << QStringLiteral("Telnet sends everything in clear text.") << security;
        // The text has every special GIFT character in it without its escape, while the backslash
        // before f is still there: doubled in the bank it stands for one.
        QTest::newRow("gift escapes")
            << Format::Gift << gift << 3 << Questions::singleChoice
            << QStringLiteral("Which answer is written a=b {c} ~d #e\\f?") << QStringLiteral("A:a=b {c} ~d #e\\f*|B:a-b")
            << QString() << security + QStringLiteral("\nName: Escapes: all of them");
        // Answers in the middle of a sentence leave a gap of five underscores, and the words after
        // the closing brace follow it.
        QTest::newRow("gift missing word")
            << Format::Gift << gift << 5 << Questions::singleChoice << QStringLiteral("The _____ learns MAC addresses.")
            << QStringLiteral("A:hub|B:switch*|C:repeater") << QString() << security + QStringLiteral("\nName: Missing word");
        QTest::newRow("gift html format over two lines")
            << Format::Gift << gift << 6 << Questions::singleChoice
            << QStringLiteral("Which protocol is connectionless?<br/>Pick one.") << QStringLiteral("A:UDP*|B:TCP") << QString()
            << security + QStringLiteral("\nName: HTML");
    }
    // Packs the bank afresh for each row and looks at one question of it, so no row depends on
    // what another did.
    void packedQuestions()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        QFETCH(int, index);
        const BankExamBuilder::Packed packed = pack(format, fixture(bank));
        // Guards the index: if the reader starts to skip a question, this fails with a message
        // instead of reading past the end of the list.
        QVERIFY(index < packed.exam.Questions.size());
        const Questions &question = *packed.exam.Questions[index];
        // IDs count from 1 over the packed questions without gaps, so index 4 has ID 5. Picture
        // names such as q5-router.png.jpg rest on the same number.
        QCOMPARE(question.ID, std::optional<qint64>(index + 1));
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
        // Ask holds the text without markup, so the picture lines that AskHtml has must have gone
        // from it, marker and all.
        QVERIFY(!question.Ask.value_or(QString()).contains(QStringLiteral("HTTPPATH")));
    }

    // The line numbers are those of the fixture files. A line added to or removed from a fixture
    // moves the numbers below it, so both have to change together.
    void everySkippedOrReducedQuestionIsNoted_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("moodle xml") << Format::MoodleXml << QStringLiteral("networking.xml")
                                    << QStringList{
                                           QStringLiteral("\"Default port\" (line 10): general feedback: markup reduced to text (b)"),
                                           QStringLiteral("\"Default port\" (line 10): answer feedback left out"),
                                           QStringLiteral("\"Loopback\" (line 102): skipped: short-answer questions cannot be packed"),
                                           QStringLiteral("\"Which device\" (line 113): question text: markup reduced to text (ul, li)"),
                                           QStringLiteral("\"Describe a VLAN\" (line 135): skipped: essay questions cannot be packed"),
                                           QStringLiteral("\"Hops\" (line 143): skipped: numerical questions cannot be packed"),
                                           QStringLiteral("\"Cloze\" (line 152): skipped: cloze (multianswer) questions cannot be packed"),
                                       };
        // Notes on a GIFT bank give only the line, those on an XML bank also the question's name.
        // The order is that of the questions in the bank, with skipped ones among the reduced
        // ones.
        QTest::newRow("gift") << Format::Gift << QStringLiteral("networking.gift")
                              << QStringList{
                                     QStringLiteral("line 4: answer feedback left out"),
                                     QStringLiteral("line 32: skipped: short-answer questions cannot be packed"),
                                     QStringLiteral("line 34: skipped: numerical questions cannot be packed"),
                                     QStringLiteral("line 36: skipped: essay questions cannot be packed"),
                                     QStringLiteral("line 38: skipped: no answers in { } (a description cannot be packed)"),
                                     QStringLiteral("line 42: question text: markup reduced to text (b)"),
                                 };
    }
    void everySkippedOrReducedQuestionIsNoted()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        // Only the reader runs here. Skipping and reducing are its work, so its notes are complete
        // before an exam is built.
        const BankReadResult result = BankReader::read(format, fixture(bank));
        QVERIFY(result.ok());
        QTEST(notes(result.notes), "expected");
    }

    // Follows the pictures of the whole XML bank into the exam: ExamImgs lists their names,
    // pictures holds their bytes, both in the order of the questions.
    void embeddedPicturesAreNamedOnceEach()
    {
        const BankExamBuilder::Packed packed = pack(Format::MoodleXml, fixture(QStringLiteral("networking.xml")));
        // The matching question (the fourth) has its board and its tile between.
        QCOMPARE(packed.exam.ExamImgs.size(), 5);
        // The five names come from three questions: one from the first, the board and one tile
        // from the fourth, and two from the fifth. The tile's name is derived from its text, so
        // the test asks TilePictures for it rather than spelling it out.
        QCOMPARE(packed.exam.ExamImgs[0], QStringLiteral("router.png.jpg"));
        QCOMPARE(packed.exam.ExamImgs[1], QStringLiteral("board.jpg"));
        QCOMPARE(packed.exam.ExamImgs[2], TilePictures::tileName(QStringLiteral("443")));
        QCOMPARE(packed.exam.ExamImgs.mid(3), (QStringList{QStringLiteral("q5-router.png.jpg"), QStringLiteral("my_net.png.jpg")}));
        QCOMPARE(packed.pictures.size(), 5);
        // The first and the third are the same red picture, the second a blue one: names follow content.
        QCOMPARE(packed.pictures[0].bytes, packed.pictures[4].bytes);
        // Both pictures are router.png in the bank but differ in content, which is why the later
        // one was renamed. Entry 4 has the same bytes as entry 0 under another name and still has
        // an entry of its own.
        QVERIFY(packed.pictures[0].bytes != packed.pictures[3].bytes);
        // The bytes stay as they were embedded, here a PNG, although the exam name ends in .jpg.
        // In the literal the escape stops after 89, because P is not a hexadecimal digit.
        QVERIFY(packed.pictures[0].bytes.startsWith("\x89PNG"));
        const Questions &first = *packed.exam.Questions[0];
        QCOMPARE(first.ImagesItems.size(), 1);
        QCOMPARE(first.ImagesItems[0].PictureName, std::optional<QString>(QStringLiteral("router.png.jpg")));
        // The reader did note losses in this bank. They are not repeated here, as this list holds
        // only what the builder itself had to change.
        QVERIFY(packed.notes.isEmpty());
        // True/false questions are counted apart, although they are stored with the single choice
        // type. The counts add up to the five packed questions: 2 single, 1 multiple, 1 true/false
        // and 1 drag and drop.
        QCOMPARE(packed.singleChoice, 2);
        QCOMPARE(packed.multipleChoice, 1);
        QCOMPARE(packed.trueFalse, 1);
        QCOMPARE(packed.dragAndDrop, 1);
    }

    // The lines column uses the notation of lines(): | between lines, pictures in brackets. The
    // dropped column names the tags whose loss is worth a note. Paragraphs, breaks and spans are
    // not among them, since nothing is lost when they turn into lines or vanish.
    void htmlReduction_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("dropped");
        QTest::newRow("paragraphs") << QStringLiteral("<p>a</p><p>b</p>") << QStringLiteral("a|b") << QStringList();
        // The first break ends line a, the second ends b, and the third ends a line with nothing
        // on it, which is kept as an empty line before c.
        QTest::newRow("breaks, an empty line between") << QStringLiteral("a<br>b<br/><br />c") << QStringLiteral("a|b||c")
                                                       << QStringList();
        // The picture splits the line it stands in: "a" before it and "b" after it become separate
        // lines, with the spaces at the split trimmed. The @@PLUGINFILE@@/ prefix, by which Moodle
        // refers to embedded files, is not part of the name.
        QTest::newRow("picture on its own line") << QStringLiteral("a <img src=\"@@PLUGINFILE@@/x.png\"> b<br>c")
                                                 << QStringLiteral("a|[x.png]|b|c") << QStringList();
        // A picture ends the line anyway, so the breaks right before and after it count as the
        // same line end. %20 in the reference becomes a blank, so that the name can match the
        // embedded file's.
        QTest::newRow("picture between breaks adds no empty line")
            << QStringLiteral("a<br/><img src='@@PLUGINFILE@@/x%20y.png' /><br/>b") << QStringLiteral("a|[x y.png]|b") << QStringList();
        // Ordinary white space shrinks to one blank, but the no-break space inside the line stays
        // as it is. An unknown entity such as &bogus; and an & on its own remain as written.
        QTest::newRow("white space collapses, entities decoded")
            << QStringLiteral("  one\n  two&nbsp;&amp; &lt;three&gt; &#233;&#xE9; &bogus; & ") << QStringLiteral("one two\u00a0& <three> éé &bogus; &")
            << QStringList();
        // The link is missing from the dropped tags because the reader reports links in a note of
        // their own, with the address. Listing "a" here as well would report it twice.
        QTest::newRow("inline markup reduced, links apart") << QStringLiteral("<b>bold</b> and <a href=\"x\">link</a>")
                                                            << QStringLiteral("bold and link") << QStringList{QStringLiteral("b")};
        // At the ends of a line no-break spaces go like blanks. The middle paragraph holds nothing
        // else, so it gives no line at all.
        QTest::newRow("no-break spaces trimmed") << QStringLiteral("<p>&nbsp;a&nbsp;</p><p>&nbsp;</p><p>b \u00a0</p>")
                                                 << QStringLiteral("a|b") << QStringList();
        // The quote after x= never closes, so the > of <i> lies inside the attribute value and
        // does not end the tag. From <b on everything is text, and no tag counts as dropped, not
        // even i.
        QTest::newRow("unclosed tag runs to the end as text") << QStringLiteral("a <b x=\"<i>y</i>") << QStringLiteral("a <b x=\"<i>y</i>")
                                                              << QStringList();
        // A tag is listed once, at its first use: the two items give a single "li", after "ul".
        QTest::newRow("lists give lines") << QStringLiteral("<ul><li>x</li><li>y</li></ul>") << QStringLiteral("x|y")
                                          << QStringList{QStringLiteral("ul"), QStringLiteral("li")};
        QTest::newRow("outside picture dropped") << QStringLiteral("<img src=\"http://example.org/a.png\">text")
                                                 << QStringLiteral("text") << QStringList{QStringLiteral("img (not embedded)")};
        // A script loses its content along with its tags, unlike <b>, whose text stays. Its text
        // is not meant for the reader of the page.
        QTest::newRow("script content dropped") << QStringLiteral("a<script>alert(1)</script>b") << QStringLiteral("ab")
                                                << QStringList{QStringLiteral("script")};
        // A < opens a tag only if something like a tag name follows. With a blank, as in "1 < 2",
        // or a digit, as in "<3", it stays a character.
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

    // Each row is a bank of exactly one question. The sign in front of the choices tells the
    // packed type, since "a*|b" alone would look the same for a single and a multiple choice with
    // one right answer.
    void giftQuestions_data()
    {
        QTest::addColumn<QByteArray>("gift");
        QTest::addColumn<QString>("choices"); // "+" single, "*" multiple, then the choices
        QTest::addColumn<QString>("text");
        QTest::newRow("T") << QByteArray("Q {T}") << QStringLiteral("+A:True*|B:False") << QStringLiteral("Q");
        // Feedback follows the answer after # signs. It must not end up in the choices or the
        // text.
        QTest::newRow("false, lower case, feedback") << QByteArray("Q {false#no#yes}") << QStringLiteral("+A:True|B:False*")
                                                     << QStringLiteral("Q");
        QTest::newRow("one = is single") << QByteArray("Q{=a~b~c}") << QStringLiteral("+A:a*|B:b|C:c") << QStringLiteral("Q");
        // Several = answers next to a ~ stay a single choice in which either one is right. The ~
        // matters: with = answers alone the question would be short-answer and could not be
        // packed.
        QTest::newRow("two = with a ~ is single, both right") << QByteArray("Q{=a=b~c}") << QStringLiteral("+A:a*|B:b*|C:c")
                                                              << QStringLiteral("Q");
        // The = decides the type, so the weight on b does not turn this into a multiple choice.
        // Only full credit is right, and the 50 % is treated as wrong.
        QTest::newRow("partial credit counts wrong") << QByteArray("Q {~a ~%50%b =c}") << QStringLiteral("+A:a|B:b|C:c*")
                                                     << QStringLiteral("Q");
        QTest::newRow("four seasons, any one right")
            << QByteArray("Q {=Spring =Summer =Autumn =Winter ~Never}") << QStringLiteral("+A:Spring*|B:Summer*|C:Autumn*|D:Winter*|E:Never")
            << QStringLiteral("Q");
        // A weight overrides the = in front of it: =%75%Nazereth is partial credit and wrong,
        // while =Nazareth without a weight has the full 100 and is right.
        QTest::newRow("a weighted = is partial") << QByteArray("Q {~Jerusalem ~%25%Bethlehem =%75%Nazereth =Nazareth}")
                                                 << QStringLiteral("+A:Jerusalem|B:Bethlehem|C:Nazereth|D:Nazareth*") << QStringLiteral("Q");
        // Known format markers are taken off and applied to their answer alone. [other] is not a
        // format, so it stays part of the text.
        QTest::newRow("format markers of answers") << QByteArray("Q {=[moodle]a ~[plain]b ~[html]<b>c</b> ~[other]d}")
                                                   << QStringLiteral("+A:a*|B:b|C:c|D:[other]d") << QStringLiteral("Q");
        // An answer without a marker uses the format of the question. So &amp; is decoded to & in
        // the first answer, while the second, marked plain, keeps it as five characters.
        QTest::newRow("html question, answers inherit it") << QByteArray("[html]Q {=a&amp;b ~[plain]c&amp;d}")
                                                           << QStringLiteral("+A:a&b*|B:c&amp;d") << QStringLiteral("Q");
        QTest::newRow("gap before punctuation") << QByteArray("It came from {=Paris ~Rome}.") << QStringLiteral("+A:Paris*|B:Rome")
                                                << QStringLiteral("It came from _____.");
        QTest::newRow("gap before a word") << QByteArray("It came {=from ~to} Paris.") << QStringLiteral("+A:from*|B:to")
                                           << QStringLiteral("It came _____ Paris.");
        QTest::newRow("no-break spaces trimmed") << QByteArray("[html]&nbsp;Q&nbsp; {=&nbsp;a ~b\xC2\xA0}") << QStringLiteral("+A:a*|B:b")
                                                 << QStringLiteral("Q");
        // No answer has a =, so the weights decide: this is a multiple choice even though only a
        // is right.
        QTest::newRow("a weight makes it multiple") << QByteArray("Q{~%100%a ~b}") << QStringLiteral("*A:a*|B:b")
                                                    << QStringLiteral("Q");
        // The same weights with a = give a single choice. 100 and 0 are just what = and ~ mean
        // anyway.
        QTest::newRow("weights written out on a single choice") << QByteArray("Q{=%100%a ~%0%b}") << QStringLiteral("+A:a*|B:b")
                                                                << QStringLiteral("Q");
        // The three shares add up to 99.99999, not 100, and each is still right: in a multiple
        // choice a weight above zero is enough.
        QTest::newRow("decimal weights") << QByteArray("Q{~%33.33333%a ~%33.33333%b ~%33.33333%c ~%-50%d}")
                                         << QStringLiteral("*A:a*|B:b*|C:c*|D:d") << QStringLiteral("Q");
        // The byte order mark comes before the first comment and must not hide it. The comment
        // between text and brace must vanish without ending the question, as an empty line would.
        QTest::newRow("CRLF, BOM, comments inside")
            << QByteArray("\xEF\xBB\xBF// c\r\n::T::Q\r\n// inside\r\n{\r\n=a\r\n~b\r\n}\r\n") << QStringLiteral("+A:a*|B:b")
            << QStringLiteral("Q");
        QTest::newRow("escaped braces and colons in text") << QByteArray("a\\:b \\{x\\} {=1~2}") << QStringLiteral("+A:1*|B:2")
                                                           << QStringLiteral("a:b {x}");
        // Only the GIFT escapes (\: \{ \} \= \~ \# \\ \n) lose their backslash.
        QTest::newRow("other backslashes kept") << QByteArray("a\\b C:\\Temp {=1 ~2}") << QStringLiteral("+A:1*|B:2")
                                                << QStringLiteral("a\\b C:\\Temp");
        QTest::newRow("plain format keeps markup as text") << QByteArray("[plain]<b>x</b> {=1~2}") << QStringLiteral("+A:1*|B:2")
                                                           << QStringLiteral("<b>x</b>");
        QTest::newRow("non-ASCII") << QByteArray("Welcher Port? 日本 {=ü~ß}") << QStringLiteral("+A:ü*|B:ß")
                                   << QStringLiteral("Welcher Port? 日本");
    }
    // Takes a one-question bank through reader and builder and looks at the type, the choices and
    // the text. No tile painter is passed, as none of the rows is a matching question.
    void giftQuestions()
    {
        QFETCH(QByteArray, gift);
        const BankReadResult result = BankReader::read(Format::Gift, gift);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.questions.size(), 1);
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("U");
        const BankExamBuilder::Packed packed = BankExamBuilder::build(result.questions, fields);
        const Questions &question = *packed.exam.Questions.first();
        // Any type other than single choice gets a "*" here, so a wrong type shows up as a wrong
        // first character in the comparison.
        QTEST((question.QuestionType == Questions::singleChoice ? QStringLiteral("+") : QStringLiteral("*")) + choices(question),
              "choices");
        QTEST(question.AskHtml.value_or(QString()), "text");
    }

    // What each question keeps or loses is said, the same way in both formats; a skipped
    // question says only why.
    void questionNotes_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QStringList>("expected");
        // A second question that packs without notes. Rows whose own question is skipped need it,
        // because a bank with nothing left to pack is an error and its notes would not be
        // compared.
        const QByteArray other = "\n\nZ {=a ~b}";
        // A weight between zero and full credit gives one note per answer, with the answer's text,
        // because the exam has no place for partial credit. Jerusalem has no weight, so nothing
        // about it is lost.
        QTest::newRow("gift partial credit")
            << Format::Gift << QByteArray("Q {~Jerusalem ~%25%Bethlehem ~%50%Galilee =Nazareth}")
            << QStringList{QStringLiteral("line 1: partial credit 25 % for Bethlehem counts as wrong"),
                           QStringLiteral("line 1: partial credit 50 % for Galilee counts as wrong")};
        // The fraction 33.33333 is printed with six significant digits, as 33.3333, so the
        // expected text is shorter than the input.
        QTest::newRow("xml partial credit")
            << Format::MoodleXml
            << xmlQuestion("multichoice", "<single>true</single><answer fraction=\"100\"><text>a</text></answer>"
                                          "<answer fraction=\"33.33333\"><text>b</text></answer><answer fraction=\"0\"><text>c</text></answer>")
            << QStringList{QStringLiteral("\"N\" (line 1): partial credit 33.3333 % for b counts as wrong")};
        QTest::newRow("gift markdown") << Format::Gift << QByteArray("[markdown]**Q** {=a ~b}")
                                       << QStringList{QStringLiteral("line 1: Markdown kept as plain text")};
        QTest::newRow("xml markdown") << Format::MoodleXml
                                      << QByteArray("<quiz><question type=\"truefalse\"><name><text>N</text></name><questiontext format=\"markdown\">"
                                                    "<text>**Q**</text></questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>")
                                      << QStringList{QStringLiteral("\"N\" (line 1): Markdown kept as plain text")};
        // Feedback that is there but empty is not a loss: the empty partly right feedback and the
        // <p></p> of answer b add nothing. What remains gives one note per kind, in a fixed order,
        // whatever its place in the XML.
        QTest::newRow("xml feedback, hints, combined feedback")
            << Format::MoodleXml
            << xmlQuestion("multichoice", "<correctfeedback><text>Well done</text></correctfeedback>"
                                          "<partiallycorrectfeedback><text></text></partiallycorrectfeedback>"
                                          "<answer fraction=\"100\"><text>a</text><feedback><text>yes</text></feedback></answer>"
                                          "<answer fraction=\"0\"><text>b</text><feedback><text><![CDATA[<p></p>]]></text></feedback></answer>"
                                          "<hint><text>Think.</text></hint>")
            << QStringList{QStringLiteral("\"N\" (line 1): answer feedback left out"),
                           QStringLiteral("\"N\" (line 1): feedback for right, partly right and wrong answers left out"),
                           QStringLiteral("\"N\" (line 1): hints left out")};
        // The style goes with its content, which leaves the answer empty. Notes on reading count
        // answers by number, those on the finished choices use the label, so "answer 2" and
        // "choice B" are the same one.
        QTest::newRow("gift empty choice") << Format::Gift << QByteArray("Q {=a ~[html]<style>p.x</style> ~c}")
                                           << QStringList{QStringLiteral("line 1: answer 2: markup reduced to text (style)"),
                                                          QStringLiteral("line 1: choice B is empty")};
        // An empty wrong choice is only noted, but with an empty right choice the question is
        // skipped, since nobody could tell what to pick.
        QTest::newRow("gift right choice empty") << Format::Gift << QByteArray("Q {=[html]<p>&nbsp;</p> ~b}" + other)
                                                 << QStringList{QStringLiteral("line 1: skipped: the right choice A is empty")};
        QTest::newRow("xml empty choice") << Format::MoodleXml
                                          << xmlQuestion("multichoice", "<answer fraction=\"100\"><text>a</text></answer>"
                                                                        "<answer fraction=\"0\"><text> </text></answer>")
                                          << QStringList{QStringLiteral("\"N\" (line 1): choice B is empty")};
        // In the bank the text reads \(\mu\): the doubled backslashes are C++ escapes. \( is not a
        // GIFT escape, so the backslash stays and the TeX comes through unchanged.
        QTest::newRow("gift TeX") << Format::Gift << QByteArray("What is \\(\\mu\\)? {=a ~$$x$$}")
                                  << QStringList{QStringLiteral("line 1: question text: TeX kept as written"),
                                                 QStringLiteral("line 1: answer 2: TeX kept as written")};
        // The note has the link's text without its inner markup and the address with &amp;
        // decoded. The bold tag inside is reported on its own, before the link.
        QTest::newRow("xml link") << Format::MoodleXml
                                  << QByteArray("<quiz><question type=\"truefalse\"><name><text>N</text></name><questiontext format=\"html\">"
                                                "<text><![CDATA[See <a href=\"https://example.org/a?b=1&amp;c=2\">the <b>notes</b></a>.]]></text>"
                                                "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>")
                                  << QStringList{QStringLiteral("\"N\" (line 1): question text: markup reduced to text (b)"),
                                                 QStringLiteral("\"N\" (line 1): question text: link \"the notes\" (https://example.org/a?b=1&c=2) reduced to its text")};
        // The <b> would be worth a note in a packed question. Once the question is skipped, that
        // note is dropped, as the loss no longer matters.
        QTest::newRow("skipped question says only why") << Format::Gift << QByteArray("[html]<b>Q</b> {}" + other)
                                                        << QStringList{QStringLiteral("line 1: skipped: essay questions cannot be packed")};
        QTest::newRow("xml old picture not held") << Format::MoodleXml
                                                  << xmlQuestion("truefalse", "<image>http://example.org/p.png</image>"
                                                                              "<answer fraction=\"100\"><text>true</text></answer>")
                                                  << QStringList{QStringLiteral("\"N\" (line 1): picture http://example.org/p.png left out: the bank does not hold it")};
    }
    // Reads only. The rows hold complete banks, and the whole list of notes is compared, so an
    // extra note fails a row just as a missing one does.
    void questionNotes()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, bank);
        const BankReadResult result = BankReader::read(format, bank);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QTEST(notes(result.notes), "expected");
    }

    // A single choice stays one: the answers of the best fraction are right, partial credit is
    // noted and counts wrong.
    void xmlSingleChoiceWithSeveralFullMarks_data()
    {
        // The notes column is the number of notes expected from the reader: none where the other
        // answers have full marks or zero, one for each partial credit.
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<int>("notes");
        QTest::newRow("two full marks") << QByteArray("<answer fraction=\"100\"><text>a</text></answer>"
                                                      "<answer fraction=\"100\"><text>b</text></answer><answer fraction=\"0\"><text>c</text></answer>")
                                        << QStringLiteral("A:a*|B:b*|C:c") << 0;
        // Only the 100 is right. If each positive fraction counted, as in a multiple choice, b
        // would be right as well.
        QTest::newRow("100, 50 and 0") << QByteArray("<answer fraction=\"100\"><text>a</text></answer>"
                                                     "<answer fraction=\"50\"><text>b</text></answer><answer fraction=\"0\"><text>c</text></answer>")
                                       << QStringLiteral("A:a*|B:b|C:c") << 1;
    }
    void xmlSingleChoiceWithSeveralFullMarks()
    {
        QFETCH(QByteArray, answers);
        // This local hides the helper notes() for the rest of the function, so the reader's list
        // is counted directly below.
        QFETCH(int, notes);
        const QByteArray bank = xmlQuestion("multichoice", "<single>true</single>" + answers);
        const BankExamBuilder::Packed packed = pack(Format::MoodleXml, bank);
        const Questions &question = *packed.exam.Questions.first();
        QCOMPARE(question.QuestionType, std::optional<qint64>(Questions::singleChoice));
        QTEST(choices(question), "choices");
        // The bank is read a second time because pack() keeps only the exam and the builder's own
        // notes.
        QCOMPARE(BankReader::read(Format::MoodleXml, bank).notes.size(), notes);
    }

    // Older Moodle XML puts the picture into elements of its own beside the text. It has to come
    // out like an embedded one, as a line after the question text.
    void oldPictureIsAPictureLine()
    {
        // The bytes are the eight-byte PNG signature and three letters, not a picture that could
        // be shown. That is enough, because embedded pictures are passed on without being opened.
        const QByteArray png = fixture(QStringLiteral("networking.xml")).contains("iVBOR") ? QByteArray("\x89PNG\r\n\x1a\nxyz") : QByteArray();
        const BankExamBuilder::Packed packed =
            pack(Format::MoodleXml, xmlQuestion("truefalse", "<image>pics/old map.png</image><image_base64>" + png.toBase64()
                                                                 + "</image_base64><answer fraction=\"100\"><text>true</text></answer>"));
        const Questions &question = *packed.exam.Questions.first();
        // The folder goes, the blank becomes an underscore and .jpg is added: pics/old map.png
        // ends as old_map.png.jpg, both in the tag and in the exam's list.
        QCOMPARE(question.AskHtml, std::optional<QString>(QStringLiteral("Q<br/>") + image(QStringLiteral("old_map.png.jpg"))));
        QCOMPARE(packed.pictures.size(), 1);
        QCOMPARE(packed.pictures.first().bytes, png);
        QCOMPARE(packed.exam.ExamImgs, QStringList{QStringLiteral("old_map.png.jpg")});
    }

    // A matching question becomes a drag-and-drop question: tiles dropped on their boxes score right.
    void matchingBecomesDragAndDrop_data()
    {
        // Both rows hold the same four pairs, so one set of expected values fits them. The last
        // pair has no left side: Bern becomes a tile without a box, a distractor. Canada is bold
        // to show that markup in a pair is reduced as well.
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("bank");
        QTest::newRow("gift") << Format::Gift
                              << QByteArray("::Capitals::Match the capitals. {\n=Italy -> Rome\n=[html]<b>Canada</b> -> Ottawa\n"
                                            "=France -> Paris\n= -> Bern\n}");
        QTest::newRow("moodle xml") << Format::MoodleXml
                                    << QByteArray("<quiz><question type=\"matching\"><name><text>Capitals</text></name>"
                                                  "<questiontext format=\"html\"><text>Match the capitals.</text></questiontext>"
                                                  "<subquestion format=\"html\"><text>Italy</text><answer><text>Rome</text></answer></subquestion>"
                                                  "<subquestion format=\"html\"><text><![CDATA[<b>Canada</b>]]></text><answer><text>Ottawa</text></answer></subquestion>"
                                                  "<subquestion format=\"html\"><text>France</text><answer><text>Paris</text></answer></subquestion>"
                                                  "<subquestion format=\"html\"><text></text><answer><text>Bern</text></answer></subquestion>"
                                                  "</question></quiz>");
    }
    // Checks the built board first, then plays the question through the classes that handle
    // dragging and scoring. That shows the coordinates and labels are not just well-formed but
    // lead to the right score.
    void matchingBecomesDragAndDrop()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, bank);
        const BankExamBuilder::Packed packed = pack(format, bank);
        QCOMPARE(packed.dragAndDrop, 1);
        QuestionPtr question = packed.exam.Questions.first();
        QCOMPARE(question->QuestionType, std::optional<qint64>(Questions::dragAndDrop));
        QCOMPARE(question->ImagesItems.size(), 1);
        const ImagesItems &board = question->ImagesItems.first();
        QCOMPARE(board.Category, std::optional<qint64>(ImagesItems::answerImageCategory));
        QCOMPARE(question->AskHtml, std::optional<QString>(QStringLiteral("Match the capitals.<br/>") + image(*board.PictureName)));
        // Every tile and every box twice; the tiles in the order of their texts, the distractor among them.
        QStringList tiles, boxes;
        // The lists hold each entry twice in a row, hence the step of 2 and the comparison with
        // the neighbour. The stored picture name of a tile lacks the .jpg that the exam's picture
        // list has.
        for (qsizetype i = 0; i < board.SelectedCoordinates.size(); i += 2) {
            QCOMPARE(board.SelectedCoordinates[i], board.SelectedCoordinates[i + 1]);
            tiles.append(*board.SelectedCoordinates[i].Label);
            QCOMPARE(board.SelectedCoordinates[i].imgFileName.value_or(QString()) + QStringLiteral(".jpg"),
                     TilePictures::tileName(*board.SelectedCoordinates[i].Label));
        }
        for (qsizetype i = 0; i < board.PlacedCoordinates.size(); i += 2) {
            QCOMPARE(board.PlacedCoordinates[i], board.PlacedCoordinates[i + 1]);
            boxes.append(*board.PlacedCoordinates[i].Label);
        }
        // The tiles are in alphabetical order, which gives nothing away about the pairs, while the
        // boxes keep the order of the pairs in the bank. There is one tile more than boxes, Bern.
        QCOMPARE(tiles, (QStringList{QStringLiteral("Bern"), QStringLiteral("Ottawa"), QStringLiteral("Paris"), QStringLiteral("Rome")}));
        QCOMPARE(boxes, (QStringList{QStringLiteral("Rome"), QStringLiteral("Ottawa"), QStringLiteral("Paris")}));
        QCOMPARE(question->AnswerContent,
                 std::optional<QString>(QStringLiteral("Italy \u2192 Rome\nCanada \u2192 Ottawa\nFrance \u2192 Paris")));
        // The board and the four tiles are the exam's pictures, each a JPEG of its size.
        QCOMPARE(packed.pictures.size(), 5);
        QCOMPARE(packed.exam.ExamImgs.size(), 5);
        // The board comes first among the pictures, before its tiles. Its real size must match the
        // stored Width and Height, since the coordinates are measured on it.
        const QImage picture = QImage::fromData(packed.pictures.first().bytes, "JPG");
        QCOMPARE(picture.width(), board.Width.value_or(0));
        QCOMPARE(picture.height(), board.Height.value_or(0));

        // Dropped as a candidate drops them: each tile on the box of its text is right; two swapped is wrong.
        const auto scoreAfterDrops = [&question](bool swapped) {
            // Each call works on its own copy, so tiles placed in the first run do not count in
            // the second and the packed question stays unanswered.
            QuestionPtr run = std::make_shared<Questions>(*question);
            DragDropBoard drops(run, QString());
            drops.build(1.0, false);
            // Runs after build() and before the first drop, the same place it has when the
            // question is shown to a candidate.
            DragDropNumbers::assignIds(*PictureRows::answerImage(*run)); // shown
            QList<DraggableInfo> labels, targets;
            for (const DraggableInfo &info : drops.draggableInfos())
                (info.isTarget ? targets : labels).append(info);
            for (qsizetype t = 0; t < targets.size(); ++t) {
                // With swapped set, the first two boxes trade tiles: t = 0 takes 1, t = 1 takes 0,
                // and t = 2 keeps its own. So Ottawa lands on the box for Rome and Rome on the one
                // for Ottawa, while Paris stays right.
                const qsizetype wanted = swapped && t < 2 ? 1 - t : t;
                const QString text = targets[wanted].labelText;
                // Takes the first tile with the wanted text. The result is used without a check,
                // which holds because each box's text is also the text of a tile, as the lists
                // above showed.
                const auto label = std::find_if(labels.cbegin(), labels.cend(), [&text](const DraggableInfo &info) { return info.labelText == text; });
                const std::optional<DragDropBoard::TilePlacement> placement = drops.placement(label->dragId, targets[t].dragId);
                // A refused drop places nothing and the box stays empty. The score at the end then
                // shows it, so no separate check is made here.
                if (placement)
                    AnswerSteps::placeTile(*run, placement->labelIndex, placement->targetIndex);
            }
            return ExamScoringService::outcome(*run);
        };
        QCOMPARE(scoreAfterDrops(false), QuestionOutcome::correct);
        QCOMPARE(scoreAfterDrops(true), QuestionOutcome::incorrect);
    }

    void entityDecoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("named, numbered") << QStringLiteral("&amp;&#65;&#x42;") << QStringLiteral("&AB");
        // The ; is more than 40 characters away from the &, too far to belong to an entity, so the
        // text comes back unchanged.
        QTest::newRow("no ; within reach") << QStringLiteral("&amp") + QString(40, u'x') + u';' << QStringLiteral("&amp") + QString(40, u'x') + u';';
        QTest::newRow("at the end") << QStringLiteral("a &") << QStringLiteral("a &");
        // Each & looks a few characters ahead only: this takes no time.
        QTest::newRow("many & without ;") << QString(600000, u'&') + QStringLiteral("&lt;") << QString(600000, u'&') + u'<';
    }
    void entityDecoding()
    {
        QFETCH(QString, text);
        QTEST(HtmlText::decodeEntities(text), "decoded");
    }

    // An unclosed tag after many others takes no time either.
    void manyUnclosedTagsAreText()
    {
        // 600000 characters with no > in them. If each <b searched the rest of the text for its
        // end, this would take minutes. As none is closed, the text must come back whole.
        const QString html = QStringLiteral("<b").repeated(300000);
        QCOMPARE(HtmlText::joinText(HtmlText::reduce(html).lines, QString()), html);
    }

    // The line is where the user has to look, and 0 means that the error concerns the bank as a
    // whole. The message is only the start of the full text, because for broken XML the parser's
    // own words follow.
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
        QTest::newRow("gift binary") << Format::Gift << QByteArray("Q {=a ~b}\n\n\xff\xfe") << qint64(3)
                                     << QStringLiteral("not a GIFT bank: the line is not UTF-8 text");
        // The line is that of the opening brace, which is where the mistake can be mended. The
        // later question with its own } must not be taken for the end of this one.
        QTest::newRow("gift unclosed answers") << Format::Gift << QByteArray("// c\nQ {\n=a\n~b\n\nR {=a ~b}") << qint64(2)
                                               << QStringLiteral("the answers that start with { are not closed");
        QTest::newRow("gift unclosed title") << Format::Gift << QByteArray("\n::T Q {=a ~b}") << qint64(2)
                                             << QStringLiteral("the title that starts with :: is not closed");
        QTest::newRow("gift stray }") << Format::Gift << QByteArray("Q } {=a ~b}") << qint64(1)
                                      << QStringLiteral("} without {; write \\} for the character");
        QTest::newRow("gift bad weight") << Format::Gift << QByteArray("Q {\n=a\n~%x%b\n}") << qint64(3)
                                         << QStringLiteral("the weight of an answer must be %number% between -100 and 100");
        // {=a} has a single = and no ~, so it is a short-answer question, and {} is an essay.
        // Neither can be packed, and what remains is an empty bank.
        QTest::newRow("gift nothing packable") << Format::Gift << QByteArray("Q {=a}\n\nR {}") << qint64(0)
                                               << QStringLiteral("no question of the bank can be packed");
        QTest::newRow("gift no right answer") << Format::Gift << QByteArray("Q {~a ~b}") << qint64(0)
                                              << QStringLiteral("no question of the bank can be packed");
        // Banks made to exhaust memory or time are refused.
        QTest::newRow("xml entity declared") << Format::MoodleXml
                                             << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\">]>\n<quiz>"
                                                           + QByteArray("&a;").repeated(200000) + "</quiz>")
                                             << qint64(2) << QStringLiteral("entity declarations are not supported");
        QTest::newRow("xml doctype without entities is read")
            << Format::MoodleXml << QByteArray("<!DOCTYPE quiz>\n<quiz></quiz>") << qint64(0) << QStringLiteral("the bank holds no question");
        // 1001 answers, one above the limit. The GIFT row reaches the same number with one = and
        // 1000 ~ answers.
        QTest::newRow("xml too many answers")
            << Format::MoodleXml << xmlQuestion("multichoice", QByteArray("<answer fraction=\"100\"><text>a</text></answer>").repeated(1001))
            << qint64(1) << QStringLiteral("the question has more than 1000 answers");
        QTest::newRow("xml too much text")
            << Format::MoodleXml << xmlQuestion("multichoice", "<answer fraction=\"100\"><text>" + QByteArray(1024 * 1024 + 1, 'x') + "</text></answer>")
            << qint64(1) << QStringLiteral("the question holds more than 1 MiB of text");
        QTest::newRow("gift too many answers") << Format::Gift << QByteArray("\nQ {=a" + QByteArray(" ~b").repeated(1000) + "}")
                                               << qint64(2) << QStringLiteral("the question has more than 1000 answers");
        QTest::newRow("gift too much text") << Format::Gift << QByteArray("Q {=a ~b}\n\nR {=a ~" + QByteArray(1024 * 1024, 'b') + "}")
                                            << qint64(3) << QStringLiteral("the question holds more than 1 MiB of text");
        QTest::newRow("gift larger than 100 MiB") << Format::Gift << QByteArray("Q {=a ~b}\n").leftJustified(100 * 1024 * 1024 + 1, ' ')
                                                  << qint64(0) << QStringLiteral("the bank is larger than 100 MiB");
    }
    // A failed read must give no questions at all, not even those before the error, so that a
    // caller cannot pack half a bank by mistake.
    void badBanks()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, bank);
        const BankReadResult result = BankReader::read(format, bank);
        QVERIFY(!result.ok());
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
    // Goes from bank to exam, back to a bank and to an exam again, and compares the two exams.
    // Comparing exams rather than bank texts leaves the writers free to lay out their output
    // differently from the fixture.
    void roundTrip()
    {
        QFETCH(Format, format);
        QFETCH(QString, bank);
        const BankExamBuilder::Packed first = pack(format, fixture(bank));
        const ExamBankQuestions::Result questions = ExamBankQuestions::collect(first.exam);
        // A matching question packed as drag and drop does not go back out: its subquestions
        // are drawn into the board.
        QList<QuestionPtr> exportable;
        QStringList dragAndDrop;
        // Builds the expected notes from the questions themselves: each drag-and-drop question
        // must be reported by its ID, and nothing else may be. The rest are kept for the
        // comparison further down.
        for (const QuestionPtr &question : first.exam.Questions) {
            if (question->QuestionType == Questions::dragAndDrop)
                dragAndDrop.append(QStringLiteral("question %1: not exportable: drag and drop").arg(*question->ID));
            else
                exportable.append(question);
        }
        // Both fixtures hold one matching question. Without this check a fixture that lost it
        // would let the note test pass with two empty lists.
        QCOMPARE(dragAndDrop.size(), 1);
        QCOMPARE(notes(questions.notes), dragAndDrop);
        QByteArray written;
        if (format == Format::MoodleXml) {
            // The writer asks for pictures by their exam name. A name that is not found gives
            // nullopt, and the check of xml.notes below expects that no picture was lost.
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
        QVERIFY2(back.ok(), qPrintable(back.error + QString::fromUtf8(written)));
        // What could be lost was lost on the first reading, so a second one has nothing to report.
        // A note here means that the writer produced something the reader cannot take over fully.
        QVERIFY2(back.notes.isEmpty(), qPrintable(notes(back.notes).join(u'\n')));
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("NET-1");
        const BankExamBuilder::Packed second = BankExamBuilder::build(back.questions, fields);
        QCOMPARE(second.exam.Questions.size(), exportable.size());
        // Type, text, choices, explanation and memo must agree, but not the ID: without the
        // matching question the XML bank's fifth question is now the fourth. Its picture must
        // still be called q5-router.png.jpg, since the name is part of the text compared.
        for (qsizetype i = 0; i < exportable.size(); ++i)
            QCOMPARE(exported(*second.exam.Questions[i]), exported(*exportable[i]));
        QList<QByteArray> firstPictures, secondPictures;
        for (const BankExamBuilder::Picture &picture : first.pictures) {
            // Board and tiles belong to the matching question, which did not go out, so they are
            // left aside by name. The remaining pictures must come back with the same bytes and in
            // the same order.
            if (!picture.name.startsWith(QStringLiteral("board")) && !picture.name.startsWith(QStringLiteral("tile-")))
                firstPictures.append(picture.bytes);
        }
        for (const BankExamBuilder::Picture &picture : second.pictures)
            secondPictures.append(picture.bytes);
        QCOMPARE(secondPictures, firstPictures);
    }

    // Texts that look like the formats' own syntax come back as they were, in both formats.
    void awkwardTextsComeBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("choices"); // the first is the right one
        QTest::addColumn<QString>("explanation");
        QTest::newRow("comment-like text") << QString() << QStringLiteral("// not a comment") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                           << QString();
        QTest::newRow("category-like text") << QString() << QStringLiteral("$CATEGORY: x") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                            << QString();
        QTest::newRow("format-like text after a title") << QStringLiteral("T") << QStringLiteral("[html]<b>x</b>")
                                                        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QString();
        QTest::newRow("format-like text") << QString() << QStringLiteral("[html]<b>x</b>") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                          << QString();
        // At the start of an answer "%50% off" could pass for a weight, and "a -> b" looks like a
        // pair of a matching question. The lone % has no second one to close a weight.
        QTest::newRow("weights and arrows in choices")
            << QStringLiteral("N") << QStringLiteral("Q") << QStringList{QStringLiteral("%50% off"), QStringLiteral("a -> b"), QStringLiteral("%")}
            << QStringLiteral("x -> y");
        // The sequence ]]> ends a CDATA section in XML, and the text "&amp;" must not be decoded
        // to a bare &. Explanation and title carry such characters too, as they are written by
        // other paths than the choices.
        QTest::newRow("special characters everywhere")
            << QStringLiteral("::a:: {b} #c ~d =e \\f") << QStringLiteral("1 < 2 & 3 > 2 \"q\" {x} ~=#: \\n")
            << QStringList{QStringLiteral("<b>&amp;</b>"), QStringLiteral("]]> ~=")} << QStringLiteral("line one\nline two <br/> & ]]>");
        // An empty line would end a GIFT question, so it has to be written in another way. The
        // second choice is empty but wrong, which is allowed.
        QTest::newRow("empty lines inside") << QString() << QStringLiteral("a\n\nb") << QStringList{QStringLiteral("a"), QStringLiteral("")}
                                            << QString();
    }
    void awkwardTextsComeBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QStringList, choices);
        QFETCH(QString, explanation);
        BankQuestion question;
        question.kind = BankQuestion::Kind::SingleChoice;
        question.name = name;
        // Each line of the text becomes a line without a picture. Splitting keeps empty parts, so
        // "a\n\nb" gives three lines.
        for (const QString &line : text.split(u'\n'))
            question.lines.append({line, QString()});
        for (qsizetype i = 0; i < choices.size(); ++i)
            question.choices.append({choices[i], i == 0});
        question.explanation = explanation;
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("U");
        const BankExamBuilder::Packed packed = BankExamBuilder::build({question}, fields);
        // The question goes through an exam before it is written, as in a real export. The writers
        // thus get what can be recovered from the exam, not the question made above.
        const QList<BankQuestion> out = ExamBankQuestions::collect(packed.exam).questions;
        for (const Format format : {Format::Gift, Format::MoodleXml}) {
            const QByteArray written = format == Format::Gift
                                           ? GiftWriter::write(out).text
                                           : MoodleXmlWriter::write(out, [](const QString &) { return std::nullopt; }).xml;
            const BankReadResult back = BankReader::read(format, written);
            QVERIFY2(back.ok(), qPrintable(back.error + u'\n' + QString::fromUtf8(written)));
            QCOMPARE(back.questions.size(), 1);
            const BankExamBuilder::Packed again = BankExamBuilder::build(back.questions, fields);
            // Compares with QVERIFY2 rather than QCOMPARE so that a failure can print the bank as
            // written. The mistake is usually in its escaping, which the two exams alone would not
            // show.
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
        // The middle question has no category but follows one that does. A writer that simply left
        // the line out would let it take over top/a on reading, so the empty category has to be
        // written too.
        QList<BankQuestion> questions(3);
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
        // Checked before the loop, which reads the same three places in the list that came back.
        QCOMPARE(back.questions.size(), 3);
        for (qsizetype i = 0; i < questions.size(); ++i)
            QCOMPARE(back.questions[i].category, categories[i]);
    }

    // Written a question at a time, the exam file is the one the whole exam gives, however many
    // pieces its text takes; a file that cannot be written is reported.
    void examFileWrittenAsBuilt_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::newRow("one of each kind") << 1;
        QTest::newRow("a text of several pieces") << 1500;
    }
    // Builds the same exam twice, once as a whole and once straight into a device, and compares
    // the bytes. Then it tries a device that takes no data.
    void examFileWrittenAsBuilt()
    {
        QFETCH(int, repeats);
        const TestEnvironment environment;
        QByteArray bank;
        // Each round adds four questions: single choice, true/false, multiple choice and matching.
        // So 1500 rounds give 6000 questions. The titles differ by number, and the other three
        // repeat unchanged.
        for (int i = 0; i < repeats; ++i)
            bank += "::Q" + QByteArray::number(i) + "::Which port? {=443 ~80 ~%50%8443 ####Because.}\n\n"
                    "Telnet is safe.{F}\n\n[html]<p>Pick <b>two</b>.</p>{~%50%a ~%50%b ~c}\n\n"
                    "Match. {=HTTPS -> 443 =SSH -> 22 = -> 25}\n\n";
        const BankReadResult read = BankReader::read(Format::Gift, bank);
        QVERIFY(read.ok());
        BankExamBuilder::Fields fields;
        fields.uniqueCode = QStringLiteral("NET-1");
        fields.title = QStringLiteral("Networking");
        const TextTilePainter tiles;
        const BankExamBuilder::Packed whole = BankExamBuilder::build(read.questions, fields, &tiles);
        // The result is a variant: the encrypted bytes on success, a message as QString on
        // failure. The check matters because std::get throws if the other kind is held.
        const auto expected = ExamPacker::encrypt(whole.exam);
        QVERIFY(std::holds_alternative<QByteArray>(expected));

        QBuffer file;
        file.open(QIODevice::WriteOnly);
        const auto written = ExamPacker::encryptBank(read.questions, fields, &tiles, file);
        QVERIFY(std::holds_alternative<BankExamBuilder::Packed>(written));
        const BankExamBuilder::Packed &streamed = std::get<BankExamBuilder::Packed>(written);
        // The files can only be equal byte for byte because encrypting the same exam twice gives
        // the same output.
        QCOMPARE(file.data(), std::get<QByteArray>(expected));
        // The streamed result keeps no questions, so its number comes from questions() and its
        // counters. The picture names and pictures are still there, as the caller needs them next
        // to the exam file.
        QVERIFY(streamed.exam.Questions.isEmpty());
        QCOMPARE(streamed.questions(), whole.exam.Questions.size());
        QCOMPARE(streamed.exam.ExamImgs, whole.exam.ExamImgs);
        QCOMPARE(streamed.pictures.size(), whole.pictures.size());
        QCOMPARE(streamed.dragAndDrop, qsizetype(repeats));

        QFile readOnly(environment.path(QStringLiteral("exam.axo")));
        // Opening for writing creates the file, which then is opened again for reading only. The
        // device is open and valid, but each write to it fails.
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        const auto refused = ExamPacker::encryptBank(read.questions, fields, &tiles, readOnly);
        QVERIFY(std::holds_alternative<QString>(refused));
        // The message starts with the file's name, so that it can be shown to the user as it is.
        QVERIFY2(std::get<QString>(refused).startsWith(readOnly.fileName() + QStringLiteral(": ")), qPrintable(std::get<QString>(refused)));
    }

    void placeholderTextIsNotAPicture()
    {
        // The marker here is plain text typed into the question. Left alone, it would look like a
        // picture reference in the exam, so the builder swaps the square brackets for round ones
        // and notes it.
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
        // Makes a question with just the fields the export looks at. An empty type stands for a
        // question that only has text.
        const auto add = [&exam](qint64 id, std::optional<qint64> type, QList<ChoicesItems> choices) {
            auto question = std::make_shared<Questions>();
            question->ID = id;
            question->QuestionType = type;
            question->AskHtml = QStringLiteral("Q%1").arg(id);
            question->ChoicesItems = choices;
            exam.Questions.append(question);
        };
        ChoicesItems right, wrong;
        right.ChoiceText = QStringLiteral("r");
        right.IsCorrect = true;
        wrong.ChoiceText = QStringLiteral("w");
        add(1, Questions::dragAndDrop, {});
        add(2, Questions::hotArea, {});
        add(3, std::nullopt, {});
        add(4, Questions::singleChoice, {wrong, wrong});
        add(5, Questions::singleChoice, {right, wrong});
        // Six questions give five notes and two exported questions. Number 5 goes out without a
        // note. Number 6 is noted but not lost: with two right choices it is exported as multiple
        // choice, which can hold both.
        add(6, Questions::singleChoice, {right, right});
        const ExamBankQuestions::Result result = ExamBankQuestions::collect(exam);
        QCOMPARE(notes(result.notes), (QStringList{
                                          QStringLiteral("question 1: not exportable: drag and drop"),
                                          QStringLiteral("question 2: not exportable: hot area"),
                                          QStringLiteral("question 3: not exportable: text only"),
                                          QStringLiteral("question 4: not exportable: no choice is right"),
                                          QStringLiteral("question 6: a single choice with 2 right choices goes out as multiple choice"),
                                      }));
        QCOMPARE(result.questions.size(), 2);
        QCOMPARE(result.questions[0].kind, BankQuestion::Kind::SingleChoice);
        QCOMPARE(result.questions[1].kind, BankQuestion::Kind::MultipleChoice);
    }

    // The third column is the way back: the name a picture gets in an exported bank, worked out
    // from its exam name.
    void pictureNames_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("safe");
        QTest::addColumn<QString>("bankName"); // of the exam's name, back out
        QTest::newRow("png") << QStringLiteral("a.png") << QStringLiteral("a.png") << QStringLiteral("a.png");
        QTest::newRow("jpg stays") << QStringLiteral("a.JPG") << QStringLiteral("a.JPG") << QStringLiteral("a.JPG");
        // The folders go, and each blank or bracket becomes one underscore. The two in a row stand
        // for the blank and the opening bracket.
        QTest::newRow("folders and blanks") << QStringLiteral("x/y/my pic (1).gif") << QStringLiteral("my_pic__1_.gif")
                                            << QStringLiteral("my_pic__1_.gif");
        // The leading dot is replaced, so the name can no longer mean the parent folder. On the
        // way back .jpg stays: without it "_." would be left, which has no picture ending, unlike
        // the a.png left of a.png.jpg.
        QTest::newRow("dots cannot lead out") << QStringLiteral("..") << QStringLiteral("_.") << QStringLiteral("_..jpg");
        QTest::newRow("non-ASCII") << QStringLiteral("bild-ü.png") << QStringLiteral("bild-_.png") << QStringLiteral("bild-_.png");
    }
    void pictureNames()
    {
        QFETCH(QString, reference);
        QFETCH(QString, safe);
        QCOMPARE(BankExamBuilder::safePictureName(reference), safe);
        // Repeats the builder's rule for exam names: .jpg is added unless the name already ends in
        // it, in capitals or not. So a.JPG stays and a.png becomes a.png.jpg.
        QString examName = safe.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ? safe : safe + QStringLiteral(".jpg");
        QTEST(MoodleXmlWriter::bankPictureName(examName), "bankName");
    }
};

// Supplies main(), creates the application object and runs the slots. The include below it is
// needed because the class with Q_OBJECT is defined in this source file: moc's output has to be
// compiled where the class is visible.
QTEST_MAIN(TestBankFormats)
#include "tst_bankformats.moc"
