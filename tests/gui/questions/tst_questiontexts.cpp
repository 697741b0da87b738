// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFixtures.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/exam/QuestionLines.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/AnswerRichTextLocalWidget.h"
#include "gui/questions/QuestionImageLoader.h"
#include "gui/questions/QuestionImageView.h"
#include "gui/questions/QuestionRichTextLocalWidget.h"
#include "gui/questions/RichTextRows.h"
#include "gui/questions/SelectAnswerWidget.h"
#include "support/AccessibilityCheck.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

using namespace QuestionFixtures;

// The rows of question and answer texts, their pictures, and the answer summary of choice questions.
class TestQuestionTexts : public QObject
{
    Q_OBJECT

private slots:
    // Only the exact form "<br/>" splits. A text with n of them gives n + 1 lines, empty ones
    // included, so "a<br/><br/>b" has two breaks and three lines and an empty text still has one.
    // Other spellings of the tag stay in the line as they are.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no break is one line") << "Which one?" << QStringList{"Which one?"};
        QTest::newRow("two lines") << "a<br/>b" << QStringList{"a", "b"};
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

    // The two functions judge a line separately. The placeholder alone makes a picture line, with
    // or without a tag around it. The name is what is left once the tag's opening with the
    // placeholder and its closing are taken out, each on its own: in the last row the opening
    // lacks the placeholder and stays, while the closing is still removed.
    void imageNames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isImage");
        QTest::addColumn<QString>("name");
        QTest::newRow("image tag") << "<img src=\"[HTTPPATH]q12_1.png\" />" << true << "q12_1.png";
        QTest::newRow("text before the tag stays in the name") << "See <img src=\"[HTTPPATH]q12_1.png\" />" << true
                                                                << "See q12_1.png";
        QTest::newRow("sub-folder with \\") << "<img src=\"[HTTPPATH]sub\\q3.png\" />" << true << "sub\\q3.png";
        QTest::newRow("placeholder without the tag") << "[HTTPPATH]x.png" << true << "[HTTPPATH]x.png";
        QTest::newRow("other image tag is text") << "<img src=\"x.png\" />" << false << "<img src=\"x.png";
    }

    void imageNames()
    {
        QFETCH(QString, line);
        QFETCH(bool, isImage);
        QFETCH(QString, name);
        QCOMPARE(QuestionLines::isImageLine(line), isImage);
        // The tag is taken off even when the line is no picture line, as the last row shows, so
        // the result is a file name only where isImageLine() is true.
        QCOMPARE(QuestionLines::withoutImageTag(line), name);
    }

    // Expected rows are written as "T:" with a text or "I:" with a picture's size, joined by "|";
    // an empty string means no rows. An absent question text still gives one empty text row,
    // whereas a picture that cannot be shown gives no row at all.
    void questionRows_data()
    {
        QTest::addColumn<std::optional<QString>>("askHtml");
        QTest::addColumn<QString>("rows");
        const auto tag = [](const QString &name) { return QStringLiteral("<img src=\"[HTTPPATH]") + name + QStringLiteral("\" />"); };
        QTest::newRow("picture in the image directory")
            << std::optional<QString>(tag("q12_1.png")) << "I:120x60";
        // The words before the tag stay in the name, so the file looked for is "Look q12_1.png",
        // which does not exist.
        QTest::newRow("text before the tag: not found, no row")
            << std::optional<QString>("Look " + tag("q12_1.png")) << "";
        QTest::newRow("text, picture, text")
            << std::optional<QString>("Look below.<br/>" + tag("q12_1.png") + "<br/>Which one?") << "T:Look below.|I:120x60|T:Which one?";
        QTest::newRow("two breaks give an empty row") << std::optional<QString>("a<br/><br/>b") << "T:a|T:|T:b";
        QTest::newRow("absent text is one empty row") << std::optional<QString>() << "T:";
        QTest::newRow("markup is shown literally")
            << std::optional<QString>("<b>bold</b> &amp; <i>x</i>") << "T:<b>bold</b> &amp; <i>x</i>";
        // The file is written as sub/q3.png in the test below, so a backslash in the name has to
        // count as a folder separator.
        QTest::newRow("sub-folder name written with \\") << std::optional<QString>(tag("sub\\q3.png")) << "I:40x80";
        QTest::newRow("missing picture") << std::optional<QString>("a<br/>" + tag("missing.png")) << "T:a";
        QTest::newRow("undecodable picture") << std::optional<QString>(tag("broken.png")) << "";
        // This row and the next two aim at outside.png, which the test really creates. An empty
        // result therefore means that the picture was refused, not that the file was absent.
        QTest::newRow(".. leads out: missing") << std::optional<QString>(tag("../outside.png")) << "";
        QTest::newRow("absolute name: missing") << std::optional<QString>(tag("@ROOT@/outside.png")) << "";
        QTest::newRow("link leading out: missing") << std::optional<QString>(tag("out-link.png")) << "";
    }

    void questionRows()
    {
        QFETCH(std::optional<QString>, askHtml);
        QFETCH(QString, rows);
        Run run;
        // Without a size the fixture writes a picture of 120 by 60, the figure seen in the
        // expected rows.
        run.picture(QStringLiteral("q12_1.png"));
        run.picture(QStringLiteral("sub/q3.png"), QSize(40, 80));
        // This file exists but holds plain text, which separates a failed decode from a failed
        // lookup.
        QFile broken(run.imageDirectory() + QStringLiteral("/broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        // For a directory path, absolutePath() gives its parent, so the picture lies beside the
        // image directory, just where "../outside.png" leads.
        const QString outside = QFileInfo(run.imageDirectory()).absolutePath() + QStringLiteral("/outside.png");
        writePicture(outside, QSize(10, 10));
        // The link's own name lies inside the directory, and only following it shows that its
        // target does not.
        QVERIFY(QFile::link(outside, run.imageDirectory() + QStringLiteral("/out-link.png")));
        if (askHtml)
            askHtml->replace(QStringLiteral("@ROOT@"), QFileInfo(run.imageDirectory()).absolutePath());

        QuestionRichTextLocalWidget view(question(0, {}, askHtml), testSession().imageDirectory());
        QCOMPARE(describeRows(view.rows()), rows);
    }

    // Pictures shrink to the width of the page keeping their aspect, and never grow.
    void picturesScaleDownNeverUp_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wider page: own size") << 1000 << QSize(800, 400);
        QTest::newRow("exact width") << 800 << QSize(800, 400);
        QTest::newRow("narrow page: half size") << 400 << QSize(400, 200);
    }

    void picturesScaleDownNeverUp()
    {
        QFETCH(int, width);
        QFETCH(QSize, shown);
        Run run;
        run.picture(QStringLiteral("wide.png"), QSize(800, 400));
        QWidget window;
        auto *view = new QuestionRichTextLocalWidget(question(0, {}, QStringLiteral("<img src=\"[HTTPPATH]wide.png\" />")),
                                                     testSession().imageDirectory());
        showIn(&window, view, width);
        // value(0) gives null for an empty list, so a picture that was not found fails the check
        // below instead of reading past the end.
        auto *image = qobject_cast<QuestionImageView *>(view->rows().value(0));
        QVERIFY(image);
        QCOMPARE(image->shownSize(image->width()), shown);
        // shownSize() is only the calculation. This compares it with the height the layout really
        // gave, so a narrow page leaves no blank strip under a picture that has shrunk.
        QCOMPARE(image->height(), shown.height());
        QCOMPARE(image->geometry().topLeft(), QPoint(0, 0));
    }

    void pictureIsDecodedOncePerPath()
    {
        Run run;
        run.picture(QStringLiteral("q.png"));
        const auto shown = question(5, {}, QStringLiteral("<img src=\"[HTTPPATH]q.png\" />"));
        QuestionRichTextLocalWidget first(shown, testSession().imageDirectory());
        // Another view of the same path, built while the first is still alive. One decode has to
        // serve both; how long a picture is kept after its last view has gone is not tested here.
        QuestionRichTextLocalWidget again(shown, testSession().imageDirectory());
        QCOMPARE(QuestionImageLoader::decodeCount(), quint64(1));
    }

    // "-" and "" differ: a hidden answer has no heading either, while a shown answer without texts
    // has the heading alone. Empty lines inside the answer are kept, yet an absent answer gives no
    // row, unlike an absent question text. The explanation comes last, and an empty one adds
    // nothing.
    void answerRows_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QString>>("explanation");
        QTest::addColumn<QString>("rows"); // after the heading; "-" for no heading at all
        QTest::newRow("hidden: empty") << false << std::optional<QString>("x") << std::optional<QString>("E") << "-";
        QTest::newRow("lines and explanation") << true << std::optional<QString>("x<br/>y") << std::optional<QString>("E")
                                               << "T:x|T:y|T:E";
        QTest::newRow("empty line kept") << true << std::optional<QString>("x<br/><br/>y") << std::optional<QString>()
                                         << "T:x|T:|T:y";
        QTest::newRow("absent texts: heading only") << true << std::optional<QString>() << std::optional<QString>() << "";
        QTest::newRow("empty explanation is no row") << true << std::optional<QString>("x") << std::optional<QString>("")
                                                     << "T:x";
        QTest::newRow("picture line") << true << std::optional<QString>("<img src=\"[HTTPPATH]a.png\" />")
                                      << std::optional<QString>() << "I:120x60";
    }

    void answerRows()
    {
        QFETCH(bool, visible);
        QFETCH(std::optional<QString>, answer);
        QFETCH(std::optional<QString>, explanation);
        QFETCH(QString, rows);
        Run run;
        run.picture(QStringLiteral("a.png"));
        // Has to come before the view is built below, since nothing here asks the view to rebuild
        // later.
        ExamSessionService::instance().setRevealed(visible);
        QuestionPtr shown = question(5);
        // Both fields are overwritten even when the row has no value, because the fixture's
        // question comes with an answer and an explanation of its own.
        shown->AnswerContentHtml = answer;
        shown->Explanation = explanation;
        QWidget window;
        auto *view = new AnswerRichTextLocalWidget(testSession(), shown);
        showIn(&window, view);
        if (rows == QStringLiteral("-")) {
            QVERIFY(!view->heading());
            // A hidden answer must ask for no height, or an empty strip would show on the page.
            // The return is needed as well: there is no heading for the checks that follow.
            QCOMPARE(view->sizeHint().height(), 0);
            return;
        }
        QVERIFY(view->heading());
        QCOMPARE(view->heading()->findChild<QLabel *>()->text(), QStringLiteral("Answer:"));
        QCOMPARE(describeRows(view->rows()), rows);
    }

    // A text row remembers its heights per width; after any change its height is still that
    // of a plain label with the same text, font and margins.
    void textRowHeightFollowsItsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "none";
        QTest::newRow("text") << "text";
        QTest::newRow("font size") << "font";
        QTest::newRow("margins") << "margins";
        QTest::newRow("wrapping off") << "wrap";
    }

    void textRowHeightFollowsItsChanges()
    {
        QFETCH(QString, change);
        QWidget parent;
        // The text is long enough to wrap into different numbers of lines at the widths below, so
        // a height remembered for the wrong width would stand out.
        QLabel *row = RichTextRows::textRow(QStringLiteral("Which two protocols carry the routing updates of a"
                                                           " distance-vector protocol between neighbours?"),
                                            &parent);
        // As many widths as a row remembers: each is asked again after the change.
        const QList<int> widths{120, 320, 480, 800};
        // The results are dropped on purpose. Asking fills the row's memory, so a height that
        // outlives the change below would be caught.
        for (const int width : widths)
            row->heightForWidth(width);
        if (change == QLatin1String("text")) {
            row->setText(QStringLiteral("Short."));
        } else if (change == QLatin1String("font")) {
            QFont larger = row->font();
            // QFont gives -1 as the pixel size of a font set in points, so the doubling relies on
            // textRow() setting its size in pixels.
            larger.setPixelSize(larger.pixelSize() * 2);
            row->setFont(larger);
        } else if (change == QLatin1String("margins")) {
            // The side margins take 60 in all, so at a width of 120 only 60 is left for the text
            // and it wraps into more lines.
            row->setContentsMargins(30, 5, 30, 5);
        } else if (change == QLatin1String("wrap")) {
            row->setWordWrap(false);
        }
        // The plain label is made after the change and copies everything that decides the height
        // from the row. It is a stock QLabel with no earlier state, which makes it the measure for
        // the row.
        QLabel plain(row->text());
        plain.setTextFormat(row->textFormat());
        plain.setWordWrap(row->wordWrap());
        plain.setFont(row->font());
        plain.setContentsMargins(row->contentsMargins());
        // The first round asks for heights after the change, and the second gets whatever the row
        // stored in the first. Both have to agree with the plain label.
        for (int round = 0; round < 2; ++round) {
            for (const int width : widths)
                QCOMPARE(row->heightForWidth(width), plain.heightForWidth(width));
        }
    }

    // A single choice shows one bare label, and with B and D both correct the first one, B,
    // counts. A multiple choice writes a blank after each entry, so A and C become "A C " with a
    // blank at the end. Chosen entries keep the order of choosing, as in "C A ". An entry without
    // a label adds nothing to a single choice but leaves its blank in a multiple one.
    void summaries_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("correct");   // labels of the correct choices among A to D
        QTest::addColumn<QStringList>("chosen"); // labels chosen, in the order chosen
        QTest::addColumn<QString>("userAnswer");
        QTest::addColumn<QString>("correctAnswer");
        QTest::newRow("single: B chosen, A correct") << qint64(0) << "A" << QStringList{"B"} << "B" << "A";
        QTest::newRow("single: unanswered") << qint64(0) << "A" << QStringList{} << "" << "A";
        QTest::newRow("single: no correct choice") << qint64(0) << "" << QStringList{"C"} << "C" << "";
        QTest::newRow("single: first correct counts") << qint64(0) << "BD" << QStringList{"D"} << "D" << "B";
        QTest::newRow("single: chosen without label") << qint64(0) << "A" << QStringList{"-"} << "" << "A";
        QTest::newRow("multiple: A and C, each with a blank") << qint64(1) << "AC" << QStringList{"A", "C"} << "A C " << "A C ";
        QTest::newRow("multiple: unanswered") << qint64(1) << "AC" << QStringList{} << "" << "A C ";
        QTest::newRow("multiple: in the order of the list") << qint64(1) << "B" << QStringList{"C", "A"} << "C A " << "B ";
        QTest::newRow("multiple: entry without label") << qint64(1) << "" << QStringList{"-"} << " " << "";
    }

    void summaries()
    {
        QFETCH(qint64, type);
        QFETCH(QString, correct);
        QFETCH(QStringList, chosen);
        QFETCH(QString, userAnswer);
        QFETCH(QString, correctAnswer);
        Run run;
        QuestionPtr shown = question(type, choices(4, correct));
        for (const QString &label : chosen) {
            // "-" in the data stands for an entry made with default values, which has no label.
            ChoicesItems entry = label == QStringLiteral("-") ? ChoicesItems{} : choice(label);
            // A single choice lives in selectedOption and a multiple one in selectedOptions. With
            // one entry per single row nothing is overwritten, and appending keeps the order in
            // which labels were chosen.
            if (type == 0)
                shown->selectedOption = entry;
            else
                shown->selectedOptions.append(entry);
        }
        // The texts are worked out from the question alone, so they are right even while answers
        // are still hidden.
        QCOMPARE(SelectAnswerWidget::userAnswer(*shown), userAnswer);
        QCOMPARE(SelectAnswerWidget::correctAnswer(*shown), correctAnswer);

        // Built before answers are pinned, so it must have no labels and ask for no height.
        SelectAnswerWidget hidden(testSession(), shown);
        QVERIFY(!hidden.userAnswerLabel());
        QCOMPARE(hidden.sizeHint().height(), 0);

        // Pinning alone is enough to show the answer; setRevealed() is not called. A new summary
        // is made afterwards instead of reusing the hidden one.
        ExamSessionService::instance().pinAnswers(true);
        QWidget window;
        auto *summary = new SelectAnswerWidget(testSession(), shown);
        showIn(&window, summary);
        QCOMPARE(summary->userAnswerLabel()->text(), userAnswer);
        QCOMPARE(summary->correctAnswerLabel()->text(), correctAnswer);
        // No row sets an explanation, so this is the text that the fixture gives to its questions.
        QCOMPARE(summary->explanationLabel()->text(), QStringLiteral("Because."));
        QCOMPARE(summary->userAnswerLabel()->font().pixelSize(), 20);
        QVERIFY(summary->userAnswerLabel()->font().bold());
        QVERIFY_ACCESSIBLE_NAMES(&window);
    }
};

// The test functions run in the order they are declared, each "_data" function supplying the rows
// of the one that shares its name.
QTEST_MAIN(TestQuestionTexts)
#include "tst_questiontexts.moc"
