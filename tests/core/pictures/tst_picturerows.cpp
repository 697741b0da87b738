// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/PictureRows.h"
#include "core/exam/QuestionLines.h"

#include <QtTest>

#include <optional>

using OptText = std::optional<QString>;
using Segments = QList<PictureRows::Segment>;

// QTest carries the cells of a data table by metatype, which is how addColumn and QFETCH can pass
// these types. The list columns, Segments and QList<ImagesItems>, build on the element types
// registered here.
Q_DECLARE_METATYPE(PictureRows::Segment)
Q_DECLARE_METATYPE(ImagesItems)
Q_DECLARE_METATYPE(OptText)

namespace {

// The imageName rows expect both halves of the tag, this one and tagEnd, to be cut out wherever
// they stand in a line, with the rest kept as the name.
const QString tag = QStringLiteral("<img src=\"[HTTPPATH]");
const QString tagEnd = QStringLiteral("\" />");

QString imageLine(const QString &name)
{
    return tag + name + tagEnd;
}

// Sets the two fields that the choice of the answer image and the name match depend on. Passing {}
// for either one leaves it absent, which differs from an empty string or 0.
ImagesItems image(std::optional<qint64> category, OptText pictureName)
{
    ImagesItems item;
    item.Category = category;
    item.PictureName = pictureName;
    return item;
}

} // namespace

// Which lines of a picture question's text become the interactive picture.
class TestPictureRows : public QObject
{
    Q_OBJECT

private slots:
    void imageName_data();
    void imageName();
    void segments_data();
    void segments();
    void answerImageIsTheLastOfCategoryTwo();
};

void TestPictureRows::imageName_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<OptText>("name");

    QTest::newRow("image line") << imageLine("q12_1.png") << OptText("q12_1.png");
    QTest::newRow("text before the tag stays in the name") << "See " + imageLine("q.png") << OptText("See q.png");
    QTest::newRow("two tags") << imageLine("a.png") + imageLine("b.png") << OptText("a.pngb.png");
    // Markup alone does not make an image line: without the image tag the result is absent, not an
    // empty name.
    QTest::newRow("text line") << "Choose <b>two</b>" << OptText();
    QTest::newRow("empty line") << "" << OptText();
}

void TestPictureRows::imageName()
{
    QFETCH(QString, line);
    QFETCH(OptText, name);
    QCOMPARE(QuestionLines::imageName(line), name);
}

// The text is cut at each <br/>. Neighbouring plain lines share one segment, while each line that
// shows the answer image gets a segment of its own.
void TestPictureRows::segments_data()
{
    QTest::addColumn<OptText>("askHtml");
    QTest::addColumn<QList<ImagesItems>>("images");
    QTest::addColumn<Segments>("expected");

    const QList<ImagesItems> answer = {image(2, "map.png")};
    // The result still holds one segment with one line, so a caller finds something to lay out
    // even when the question has no text.
    QTest::newRow("absent text is one empty line") << OptText() << answer << Segments{{false, {""}}};
    QTest::newRow("one line without breaks") << OptText("Pick two") << answer << Segments{{false, {"Pick two"}}};
    QTest::newRow("empty line between two breaks")
        << OptText("A<br/><br/>B") << answer << Segments{{false, {"A", "", "B"}}};
    QTest::newRow("answer image between text lines")
        << OptText("Pick<br/>" + imageLine("map.png") + "<br/>Then") << answer
        << Segments{{false, {"Pick"}}, {true, {imageLine("map.png")}}, {false, {"Then"}}};
    // The match is by substring: "big_map.png" contains "map.png", so both lines are interactive,
    // and they are not merged although they are neighbours.
    QTest::newRow("two lines with the picture name")
        << OptText(imageLine("map.png") + "<br/>" + imageLine("big_map.png")) << answer
        << Segments{{true, {imageLine("map.png")}}, {true, {imageLine("big_map.png")}}};
    QTest::newRow("another picture stays plain")
        << OptText(imageLine("other.png") + "<br/>" + imageLine("map.png")) << answer
        << Segments{{false, {imageLine("other.png")}}, {true, {imageLine("map.png")}}};
    // Category 1 is not an answer image, so the equal picture name has no effect.
    QTest::newRow("no answer image")
        << OptText(imageLine("map.png")) << QList<ImagesItems>{image(1, "map.png")}
        << Segments{{false, {imageLine("map.png")}}};
    QTest::newRow("absent picture name: every image line")
        << OptText(imageLine("a.png") + "<br/>x<br/>" + imageLine("b.png")) << QList<ImagesItems>{image(2, {})}
        << Segments{{true, {imageLine("a.png")}}, {false, {"x"}}, {true, {imageLine("b.png")}}};
    // The line's name "a.png" does not contain "imgs/EX", but the folder given to segments() does:
    // the match is made on the folder and the name together.
    QTest::newRow("name matched against the whole path")
        << OptText(imageLine("a.png")) << QList<ImagesItems>{image(2, "imgs/EX")}
        << Segments{{true, {imageLine("a.png")}}};
}

void TestPictureRows::segments()
{
    QFETCH(OptText, askHtml);
    QFETCH(QList<ImagesItems>, images);
    QFETCH(Segments, expected);

    Questions question;
    question.AskHtml = askHtml;
    question.ImagesItems = images;
    const Segments found = PictureRows::segments(question, QStringLiteral("/data/imgs/EX"));
    // A failed QCOMPARE leaves the function, so the loop below runs when both lists have the same
    // length and expected[i] stays in range.
    QCOMPARE(found.size(), expected.size());
    for (int i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].interactive, expected[i].interactive);
        QCOMPARE(found[i].lines, expected[i].lines);
    }
}

void TestPictureRows::answerImageIsTheLastOfCategoryTwo()
{
    Questions question;
    // The items at 0 and 2 both have category 2 and the later one must win, even though an item
    // without a category follows it.
    question.ImagesItems = {image(2, "first"), image(1, "plain"), image(2, "last"), image({}, "none")};
    ImagesItems *answer = PictureRows::answerImage(question);
    QVERIFY(answer);
    QCOMPARE(answer->PictureName, OptText("last"));
    answer->Width = 10; // points into the question
    QCOMPARE(question.ImagesItems[2].Width, std::optional<qint64>(10));

    // Assigning a new list destroys the items that answer points into, so answer must not be used
    // from here on.
    question.ImagesItems = {image(1, "plain")};
    QVERIFY(!PictureRows::answerImage(question));
}

// No application object is created, so code under test that needs a QCoreApplication would call
// for another main macro.
QTEST_APPLESS_MAIN(TestPictureRows)
#include "tst_picturerows.moc"
