// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFixture.h"

#include "core/l10n/S.h"
#include "core/print/PageFlow.h"
#include "core/print/PdfOutput.h"
#include "core/print/PrintPalette.h"
#include "core/scoring/ExamScoringService.h"
#include "core/store/ExamHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace PrintFixture;

namespace {

// Writes PDF files from small exams and reads them back to check text order, page breaks, pictures
// and colours. The usual path runs from an Exam through a PrintDocument to written(), whose path
// then goes to the reading functions of PrintFixture. Reports also need an answered run and its
// history record, which answeredRun() and recordOf() derive from threeQuestions(). PageFlow is
// tested on plain heights without a PDF, and the last tests drive PdfOutput through a stopped, a
// dropped and a failing output.
Exam threeQuestions()
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Networking Basics");
    exam.ExamCode = QStringLiteral("NET-100");
    exam.Questions = {
        choiceQuestion(1, QStringLiteral("Which layer routes packets?"),
                       {QStringLiteral("A-Transport"), QStringLiteral("B+Network"), QStringLiteral("C-Session")},
                       QStringLiteral("Routers work at the network layer.")),
        choiceQuestion(2, QStringLiteral("Which are private ranges?"),
                       {QStringLiteral("A+10.0.0.0/8"), QStringLiteral("B-8.8.8.0/24"), QStringLiteral("C+192.168.0.0/16")},
                       QStringLiteral("RFC 1918 names three ranges."), true),
        choiceQuestion(3, QStringLiteral("What does DNS resolve?"), {QStringLiteral("A+Names"), QStringLiteral("B-Colours")}),
    };
    return exam;
}

// The run of threeQuestions() with question 1 answered wrongly (A) and 2 and 3 rightly.
Exam answeredRun()
{
    Exam run = threeQuestions().clone();
    // A single choice answer goes into selectedOption, a multiple choice answer into the list
    // selectedOptions. Choice 0 is A, while B is right.
    run.Questions[0]->selectedOption = run.Questions[0]->ChoicesItems[0];
    // Choices 0 and 2 are A and C, exactly the right ones, so the question counts as correct.
    run.Questions[1]->selectedOptions = {run.Questions[1]->ChoicesItems[0], run.Questions[1]->ChoicesItems[2]};
    run.Questions[2]->selectedOption = run.Questions[2]->ChoicesItems[0];
    return run;
}

ExamHistory recordOf(const Exam &run)
{
    ExamHistory record;
    record.exam_title = run.ExamTitle;
    record.exam_code = run.ExamCode;
    record.exam_count = run.Questions.size();
    // The count comes from the scoring service and not from a literal. For answeredRun() one of
    // three is wrong, which the report shows as 2/3 and 66.67%.
    record.incorrect_count = ExamScoringService().score(run).incorrectCount;
    record.exam_test_datetime = 1709629620000;
    // 754 seconds are 12 minutes and 34 seconds, the "00:12:34" expected in the score report.
    record.elapsed_sec = 754;
    record.test_mode = 1;
    record.not_finish = 0;
    return record;
}

// A second document in the same folder needs a name of its own, or it replaces the first. Failure
// ends the program, because QVERIFY returns without a value and can't be used in a function that
// returns a string.
QString written(PrintDocument document, const QTemporaryDir &dir, const QString &name = QStringLiteral("out.pdf"))
{
    const QString path = dir.filePath(name);
    QString error;
    if (!PdfOutput::write(std::move(document), path, &error))
        qFatal("not written: %s", qPrintable(error));
    return path;
}

// Fails naming the first text not found after the one before it.
bool inOrder(const QString &text, const QStringList &expected, QString *missing)
{
    qsizetype from = 0;
    for (const QString &piece : expected) {
        // The search starts behind the previous hit, so a text that occurs several times is
        // matched in its own place: "Correct answer: A" is looked for after "Question 3" and can't
        // hit the "Correct answer: A C" of question 2.
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0) {
            *missing = piece;
            return false;
        }
        // Moving past the whole piece keeps two expected texts from sharing characters.
        from = at + piece.size();
    }
    return true;
}

} // namespace

class TestDocumentWriter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the Chinese texts loaded by one test don't reach
    // the next.
    void init() { S::load(QStringLiteral("en")); }

    void flowKeepsBlocksWhole_data()
    {
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("count");
        // Pages 100 high.
        QTest::newRow("all on one page") << QList<qreal>{30, 30, 40} << QList<int>{0, 0, 0} << 1;
        // 60 + 30 fills 90. Another 20 would end at 110, so that block starts the next page at
        // 100.
        QTest::newRow("one too many goes over") << QList<qreal>{60, 30, 20} << QList<int>{0, 0, 1} << 2;
        // 250 can't fit any page, so it starts at 100 and ends at 350. The last block follows
        // directly on page 3, counted from 0, which makes four pages.
        QTest::newRow("a taller block starts a page and runs on") << QList<qreal>{10, 250, 10} << QList<int>{0, 1, 3} << 4;
        // The first block already stands at the top of a page, and moving it would leave that page
        // empty. It ends at 150, where 60 more would cross 200, so the second block starts at 200
        // on page 2.
        QTest::newRow("a tall block first is not pushed") << QList<qreal>{150, 60} << QList<int>{0, 2} << 3;
        // The second block ends exactly at 100, and touching the border must not open another
        // page.
        QTest::newRow("an exact fit leaves no empty page") << QList<qreal>{50, 50} << QList<int>{0, 0} << 1;
    }

    void flowKeepsBlocksWhole()
    {
        QFETCH(QList<qreal>, heights);
        QFETCH(QList<int>, pages);
        QFETCH(int, count);
        PageFlow flow(100);
        for (qsizetype i = 0; i < heights.size(); ++i) {
            const qreal start = flow.place(heights[i]);
            // Positions run on through the whole document, and pageOf() turns one into a page
            // number counted from 0.
            QCOMPARE(flow.pageOf(start), pages[i]);
            // Blocks higher than 100 have to be split, so only the others are held to one page.
            // The 0.001 keeps the end inside the block: 50 + 50 is already the border to the next
            // page, 99.999 isn't.
            if (heights[i] <= 100)
                QVERIFY2(flow.pageOf(start + heights[i] - 0.001) == pages[i], "a block that fits a page was split");
        }
        QCOMPARE(flow.pageCount(), count);
    }

    void documentsHoldTheirTextsInOrder_data()
    {
        // The number picks the kind of document built in the test function: 0 study sheet, 1 paper
        // test, 2 score report, 3 run review.
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("study sheet") << 0
                                     << QStringList{"Questions and answers", "Networking Basics", "NET-100", "Question 1",
                                                    "Which layer routes packets?", "A. Transport", "B. Network",
                                                    "Correct answer: B", "Explanation", "Routers work at the network layer.",
                                                    "Question 2", "Correct answer: A C", "RFC 1918", "Question 3",
                                                    "Correct answer: A", "Page 1 of 1"}
                                     << QStringList{"Your answer", "Answer key"};
        // Without answers the questions come first and the solutions follow in a key at the end,
        // so no question may carry its answer or explanation.
        QTest::newRow("paper test with its key")
            << 1
            << QStringList{"Practice test", "Question 1", "Which layer routes packets?", "C. Session", "Question 3",
                           "B. Colours", "Answer key", "1. B", "2. A C", "3. A"}
            << QStringList{"Correct answer", "Explanation", "Routers work"};
        // Questions 1 and 3 are single choice and one of them is wrong, hence 1/2. Question 2 is
        // the one multiple choice question, hence 1/1.
        QTest::newRow("score report") << 2
                                      << QStringList{"Score Report", "Your Score: 66.67%", "Correct answers: 2/3",
                                                     "Mode: Entire Exam", "Takes: 00:12:34", "Single choice: 1/2",
                                                     "Multiple choice: 1/1", "Question 1", "Wrong", "Your answer: A",
                                                     "Correct answer: B", "Question 2", "Correct", "Your answer: A C",
                                                     "Question 3"}
                                      << QStringList{"Answer key"};
        // Question 1 is the one answered wrongly, so neither the headings nor the text of the
        // other two may appear.
        QTest::newRow("wrong answers only") << 3 << QStringList{"Run review", "Question 1", "Wrong", "Your answer: A"}
                                            << QStringList{"Question 2", "Question 3", "What does DNS resolve?"};
    }

    void documentsHoldTheirTextsInOrder()
    {
        QFETCH(int, which);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QTemporaryDir dir;
        const Exam run = answeredRun();
        // The sheets are built from the unanswered exam, the report and the review from the
        // answered run and its record.
        const PrintDocument document = which == 0 ? PrintDocument::examSheet(threeQuestions(), dir.path(), true)
            : which == 1                          ? PrintDocument::examSheet(threeQuestions(), dir.path(), false)
            : which == 2                          ? PrintDocument::scoreReport(recordOf(run), run, 754, false)
                                                  : PrintDocument::runReview(recordOf(run), run, true);
        // simplified() turns line breaks, page breaks and runs of blanks into single blanks, so a
        // phrase that wraps in the PDF is still found.
        const QString text = pdfText(written(document, dir)).simplified();
        QString missing;
        QVERIFY2(inOrder(text, expected, &missing), qPrintable(missing + QStringLiteral(" not found in order in: ") + text));
        for (const QString &piece : absent)
            QVERIFY2(!text.contains(piece), qPrintable(piece));
    }

    void pagesFollowTheContentAndKeepQuestionsWhole()
    {
        QTemporaryDir dir;
        Exam exam;
        exam.ExamTitle = QStringLiteral("Long");
        for (int i = 1; i <= 80; ++i) {
            // The number is in the first and the last text of a question, so the page test below
            // can tell whether both ends belong together.
            exam.Questions.append(choiceQuestion(i, QStringLiteral("Question text %1 first line").arg(i),
                                                 {QStringLiteral("A+One"), QStringLiteral("B-Two"), QStringLiteral("C-Three"),
                                                  QStringLiteral("D-End of %1").arg(i)},
                                                 QStringLiteral("Because %1.").arg(i)));
        }
        const QString path = written(PrintDocument::examSheet(exam, dir.path(), true), dir);
        const int pages = pdfPages(path);
        QVERIFY2(pages > 5, qPrintable(QString::number(pages)));
        Exam shorter = exam;
        shorter.Questions = exam.Questions.mid(0, 20);
        // A quarter of the questions must take fewer pages, which shows that the page count
        // follows the content.
        QVERIFY(pdfPages(written(PrintDocument::examSheet(shorter, dir.path(), true), dir, "short.pdf")) < pages);
        // Each question's first and last lines on the same page.
        int found = 0;
        for (int page = 1; page <= pages; ++page) {
            // Reading one page at a time ties a text to its page, which the text of the whole
            // document couldn't do.
            const QString text = pdfText(path, page, page);
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)), qPrintable(text));
            for (int i = 1; i <= 80; ++i) {
                // The word after the number keeps question 1 from being found in the text of
                // question 10. The full stop in "Because %1." does the same for the explanation.
                if (text.contains(QStringLiteral("Question text %1 first").arg(i))) {
                    ++found;
                    QVERIFY2(text.contains(QStringLiteral("Because %1.").arg(i)), qPrintable(QStringLiteral("question %1 split").arg(i)));
                }
            }
        }
        // A question found on no page would pass the loop unnoticed, and the count reveals it.
        QCOMPARE(found, 80);
    }

    void questionTallerThanAPageRunsOn()
    {
        QTemporaryDir dir;
        Exam exam;
        QStringList lines;
        for (int i = 0; i < 150; ++i)
            lines.append(QStringLiteral("line %1 of a long case study").arg(i));
        // The case study is one question of 150 lines, so it can't be moved whole to a fresh page
        // and has to continue over page borders.
        exam.Questions = {choiceQuestion(1, lines.join(QStringLiteral("<br/>")), {QStringLiteral("A+Yes"), QStringLiteral("B-No")}),
                          choiceQuestion(2, QStringLiteral("After the case"), {QStringLiteral("A+Yes")})};
        const QString path = written(PrintDocument::examSheet(exam, dir.path(), true), dir);
        QVERIFY(pdfPages(path) >= 3);
        const QString text = pdfText(path);
        QString missing;
        // The first, a middle and the last line show that nothing is cut off at a page border, and
        // the second question has to follow after the end of the first.
        QVERIFY2(inOrder(text, {"line 0 of", "line 75 of", "line 149 of", "After the case"}, &missing), qPrintable(missing));
    }

    void chineseComesBackAsChinese()
    {
        // Headings such as the one for the explanation come from these texts, so they must be
        // loaded before the document is built.
        S::load(QStringLiteral("zh"), QStringLiteral("CN"));
        QTemporaryDir dir;
        Exam exam;
        exam.ExamTitle = QStringLiteral("网络基础");
        exam.Questions = {choiceQuestion(1, QStringLiteral("路由器在哪一层工作？"),
                                         {QStringLiteral("A-传输层"), QStringLiteral("B+网络层")}, QStringLiteral("路由器转发数据包。"))};
        // The PDF's text map gives some ideographs as the Kangxi radicals of the same glyph
        // (网 as ⽹): compatibility folding reads them back. pdftotext drops blanks between Han.
        const QString text = pdfText(written(PrintDocument::examSheet(exam, dir.path(), true), dir))
                                 .normalized(QString::NormalizationForm_KC)
                                 .remove(u' ')
                                 .remove(u'\n');
        QString missing;
        // The pieces have no blanks, as in "B.网络层", because blanks were removed from the text read
        // back.
        QStringList expected{"试题与答案", "网络基础", "第1题", "路由器在哪一层工作？", "B.网络层", "正确答案:B", "解析", "路由器转发数据包。"};
        // The folding also changes full-width signs, such as the question mark, into their plain
        // forms. The expected texts need the same treatment or they would no longer match.
        for (QString &piece : expected)
            piece = piece.normalized(QString::NormalizationForm_KC);
        QVERIFY2(inOrder(text, expected,
                         &missing),
                 qPrintable(missing + QStringLiteral(" in ") + text));
    }

    void hotAreaIsDrawnWithItsRightArea_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("with answers") << true;
        QTest::newRow("without answers") << false;
    }

    void hotAreaIsDrawnWithItsRightArea()
    {
        QFETCH(bool, answers);
        QTemporaryDir dir;
        // The picture goes into the folder that examSheet() is given, before the document is built
        // and printed.
        writePicture(dir.filePath(QStringLiteral("router.png")));
        Exam exam;
        // A long question after it puts the answer key (the picture again, with its answer)
        // on a later page.
        QStringList lines(120, QStringLiteral("case study"));
        // The hot area question stands first, so its picture is on the page that is examined
        // below.
        exam.Questions = {hotAreaQuestion(1, QStringLiteral("Click the router."), QStringLiteral("router.png")),
                          choiceQuestion(2, lines.join(QStringLiteral("<br/>")), {QStringLiteral("A+Yes")})};
        const QString path = written(PrintDocument::examSheet(exam, dir.path(), answers), dir);
        QVERIFY(pdfImages(path).size() >= 1);
        // At the default of 72 dots per inch one pixel is one point, so the area in points is also
        // the number of pixels to expect.
        const QImage page = pdfPageImage(path, 1);
        QVERIFY(!page.isNull());
        // The right area, 100 x 50 picture pixels printed at 96 to the inch: 75 x 37.5 points,
        // filled at 35 % in the answer colour over the white picture.
        const QColor right = PrintPalette().right;
        // White gives 255 * 0.65 = 165.75 to a channel and the answer colour adds 35 % of its own
        // value. A channel of 100 would become 200.75, rounded to 201.
        const QColor tint(qRound(255 * 0.65 + right.red() * 0.35), qRound(255 * 0.65 + right.green() * 0.35),
                          qRound(255 * 0.65 + right.blue() * 0.35));
        const qsizetype tinted = countNear(page, tint);
        // 37.5 is cut to 37, which gives 2775 pixels. The wide limits below leave room for that
        // and for blended pixels along the edges.
        const qsizetype area = 75 * 37;
        if (answers) {
            // The count must lie between about 1943 and 3607. Both areas tinted would give around
            // 5550, so this also shows that the other area stays unfilled.
            QVERIFY2(tinted > area * 0.7 && tinted < area * 1.3, qPrintable(QString::number(tinted)));
        } else {
            // Up to 138 pixels may come near the tint by chance. The filled area would be about
            // twenty times that.
            QVERIFY2(tinted < area * 0.05, qPrintable(QString::number(tinted)));
        }
    }

    void picturesAreListed()
    {
        QTemporaryDir dir;
        writePicture(dir.filePath(QStringLiteral("a.png")));
        writePicture(dir.filePath(QStringLiteral("plain.png")), QSize(200, 100));
        Exam exam;
        // This picture is named in the question's HTML alone, without an image entry, so both ways
        // of placing a picture are covered.
        auto plain = choiceQuestion(1, QStringLiteral("See the diagram<br/><img src=\"[HTTPPATH]plain.png\" />"),
                                    {QStringLiteral("A+Yes")});
        exam.Questions = {plain, hotAreaQuestion(2, QStringLiteral("Click."), QStringLiteral("a.png"))};
        const QStringList images = pdfImages(written(PrintDocument::examSheet(exam, dir.path(), true), dir));
        // One line for each picture also means that none is stored in pieces.
        QCOMPARE(images.size(), 2);
        // The tool pads its columns with blanks, which simplified() reduces to one. Width and
        // height stand side by side, and the outer blanks keep a number like 1200 from matching.
        QVERIFY2(images.at(0).simplified().contains(QStringLiteral(" 200 100 ")), qPrintable(images.at(0)));
    }

    void stoppedOutputLeavesNoFile_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("a file was there") << true;
    }

    void stoppedOutputLeavesNoFile()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        // The file is closed at the end of this block, so the old content is on disk before the
        // output starts.
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        Exam exam;
        for (int i = 1; i <= 60; ++i)
            exam.Questions.append(choiceQuestion(i, QStringLiteral("Q%1").arg(i), {QStringLiteral("A+x"), QStringLiteral("B-y")}));
        {
            // The inner block destroys the output before the folder is listed, so what its
            // destructor leaves behind is checked too.
            PdfOutput output(PrintDocument::examSheet(exam, dir.path(), true));
            QVERIFY(output.begin(path));
            // More than one page is needed for cancel() to stop an output that is still unfinished
            // after its first page.
            QVERIFY(output.pageCount() > 1);
            QVERIFY(output.paintNextPage());
            output.cancel();
        }
        // Hidden files are listed as well, so a leftover temporary file would show up even with a
        // name that starts with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), existing ? QStringList{"out.pdf"} : QStringList{});
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The earlier file has to keep its content: a stopped output must neither delete nor
            // shorten it.
            QCOMPARE(file.readAll(), QByteArray("old"));
        }
        // Dropped without a commit: the same.
        {
            // Here cancel() isn't called, so the destructor alone has to discard what was begun.
            PdfOutput output(PrintDocument::examSheet(exam, dir.path(), true));
            QVERIFY(output.begin(dir.filePath(QStringLiteral("other.pdf"))));
            output.paintNextPage();
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.pdf"))));
    }

    void unwritableFolderIsAnError()
    {
        QString error;
        // The target folder doesn't exist, so write() must return false and also say why through
        // the last argument.
        QVERIFY(!PdfOutput::write(PrintDocument::examSheet(threeQuestions(), {}, true), QStringLiteral("/nonexistent/dir/out.pdf"), &error));
        QVERIFY(!error.isEmpty());
    }
};

// Laying out text and painting pages need fonts, so the tests run under the application object
// that QTEST_MAIN creates.
QTEST_MAIN(TestDocumentWriter)
#include "tst_documentwriter.moc"
