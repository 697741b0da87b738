/*
 * Checks how question and answer text is cut into lines at its breaks, and how a picture name is
 * taken out of a line that carries the image placeholder. The slots come in pairs: the _data slot
 * fills a table, and Qt Test runs the slot of the same name once for each row, which QFETCH reads.
 * The rows hold plain input and expected output and share no state.
 */
#include "core/exam/QuestionLines.h"

#include <QtTest>

#include <optional>

using OptText = std::optional<QString>;

Q_DECLARE_METATYPE(OptText)

namespace {

QString imageLine(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]") + name + QStringLiteral("\" />");
}

} // namespace

// The lines of question and answer texts and the picture names of their image lines.
class TestQuestionLines : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no break is one line") << "Which one?" << QStringList{"Which one?"};
        QTest::newRow("two lines") << "a<br/>b" << QStringList{"a", "b"};
        // Splitting keeps empty pieces, so n breaks give n + 1 lines: two breaks here give three
        // lines, and an empty text still gives one.
        QTest::newRow("two breaks give an empty line") << "a<br/><br/>b" << QStringList{"a", "", "b"};
        QTest::newRow("empty text is one empty line") << "" << QStringList{""};
        QTest::newRow("trailing break") << "a<br/>" << QStringList{"a", ""};
        QTest::newRow("other break forms are text") << "a<br>b<br />c" << QStringList{"a<br>b<br />c"};
    }

    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(QuestionLines::split(text), lines);
    }

    void withoutImageTag_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isImage");
        QTest::addColumn<QString>("name");
        QTest::newRow("image tag") << "<img src=\"[HTTPPATH]q12_1.png\" />" << true << "q12_1.png";
        QTest::newRow("text before the tag stays in the name") << "See <img src=\"[HTTPPATH]q12_1.png\" />" << true
                                                                << "See q12_1.png";
        QTest::newRow("sub-folder with \\") << "<img src=\"[HTTPPATH]sub\\q3.png\" />" << true << "sub\\q3.png";
        // The bare placeholder is enough for isImageLine, but withoutImageTag cuts the whole
        // opening of the tag, so here the placeholder stays in the name.
        QTest::newRow("placeholder without the tag") << "[HTTPPATH]x.png" << true << "[HTTPPATH]x.png";
        // The opening and the closing of the tag are cut independently: this opening lacks the
        // placeholder and stays, while the closing still goes.
        QTest::newRow("other image tag is text") << "<img src=\"x.png\" />" << false << "<img src=\"x.png";
    }

    void withoutImageTag()
    {
        QFETCH(QString, line);
        QFETCH(bool, isImage);
        QFETCH(QString, name);
        QCOMPARE(QuestionLines::isImageLine(line), isImage);
        QCOMPARE(QuestionLines::withoutImageTag(line), name);
    }

    void imageName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<OptText>("name");

        QTest::newRow("image line") << imageLine("q12_1.png") << OptText("q12_1.png");
        QTest::newRow("text before the tag stays in the name") << "See " + imageLine("q.png") << OptText("See q.png");
        // Both tags are cut wherever they stand, so the two names run together into one.
        QTest::newRow("two tags") << imageLine("a.png") + imageLine("b.png") << OptText("a.pngb.png");
        QTest::newRow("text line") << "Choose <b>two</b>" << OptText();
        QTest::newRow("empty line") << "" << OptText();
    }

    void imageName()
    {
        QFETCH(QString, line);
        QFETCH(OptText, name);
        QCOMPARE(QuestionLines::imageName(line), name);
    }
};

QTEST_GUILESS_MAIN(TestQuestionLines)
#include "tst_questionlines.moc"
