// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/SyncWait.h"
#include "core/session/InitExam.h"
#include "core/store/ExamRepository.h"
#include "support/CliRun.h"
#include "support/ExamBuilder.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Puts "print" in front, so the tests list only what follows the command's name.
CliRun cli(const QStringList &arguments)
{
    return CliRun::of(QStringLiteral(QUIZMERE_CLI), QStringList{QStringLiteral("print")} + arguments);
}

// Reads the text back out of a PDF with the pdftotext program, which has to be installed. Without
// it the text is empty and the checks for expected pieces fail. simplified() turns line breaks and
// runs of blanks into single blanks, so a phrase that was wrapped on the page is still found.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The question texts are numbered, so a test can tell from the text which question was printed.
Exam threeQuestions()
{
    Exam exam = ExamBuilder::answerable(3, QStringLiteral("u-net"));
    exam.ExamCode = QStringLiteral("NET-100");
    exam.ExamTitle = QStringLiteral("Networking Basics");
    for (int i = 0; i < exam.Questions.size(); ++i)
        exam.Questions[i]->AskHtml = QStringLiteral("Networking question %1").arg(i + 1);
    return exam;
}

// A finished run of the exam with its second question answered wrongly; gives its id.
qint64 storeRun()
{
    const Exam run = threeQuestions().clone();
    // Only the question at index 1 gets the second choice. In the document this is question 2 with
    // "Your answer: B".
    for (qsizetype i = 0; i < run.Questions.size(); ++i)
        run.Questions[i]->selectedOption = run.Questions[i]->ChoicesItems[i == 1 ? 1 : 0];
    ExamHistory record;
    record.exam_uniquecode = run.UniqueCode;
    record.exam_code = run.ExamCode;
    record.exam_title = run.ExamTitle;
    record.exam_test_datetime = 1709629620000;
    record.exam_test_uniquecode = InitExam::testUniqueCode(run.UniqueCode, record.exam_test_datetime);
    record.exam_count = run.Questions.size();
    // One wrong out of three gives 2/3, the 66.67% expected in the run review.
    record.incorrect_count = 1;
    record.not_finish = 0;
    record.full_exam = RunSteps::encode(run);
    // Waits for the insert, so the id is known and the row is stored before the command runs.
    return SyncWait::wait(ExamRepository::instance().insertExamHistory(record));
}

} // namespace

// Covers the "print" command. One test writes a PDF and searches its text, the other checks that a
// refusal gives the right status and message and leaves no file behind.
class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    // Each row names text that has to be there and text that must not be, which tells the kinds of
    // document apart: a study sheet has the answer with each question, while a paper test gathers
    // them in an answer key.
    void writesTheDocument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("study sheet by exam code")
            << QStringList{"NET-100"} << QStringList{"Questions and answers", "Networking question 3", "Correct answer: A"}
            << QStringList{"Answer key"};
        QTest::newRow("paper test by unique code")
            << QStringList{"u-net", "--no-answers"} << QStringList{"Practice test", "Answer key", "3. A"}
            << QStringList{"Correct answer"};
        // The run's id is not known when these rows are built, so the test puts it in place of RUN
        // later.
        QTest::newRow("a run's review") << QStringList{"NET-100", "--run", "RUN"}
                                        << QStringList{"Run review", "66.67%", "Question 2 — Wrong", "Your answer: B"}
                                        << QStringList{"Answer key"};
        // The search heeds upper and lower case: "Question 1" matches a review heading, but not
        // the question text "Networking question 1".
        QTest::newRow("its wrong answers") << QStringList{"NET-100", "--run", "RUN", "--wrong-only"}
                                           << QStringList{"Question 2 — Wrong"} << QStringList{"Question 1", "Question 3"};
    }

    void writesTheDocument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestEnvironment env;
        RunSteps::importRow(threeQuestions());
        const qint64 run = storeRun();
        // This replaces the letters wherever they occur in an argument. The option --run is in
        // lower case and stays as it is.
        arguments.replaceInStrings(QStringLiteral("RUN"), QString::number(run));
        const QString pdf = env.path(QStringLiteral("out.pdf"));
        const CliRun result = cli(arguments << QStringLiteral("-o") << pdf);
        // Compared before the exit status, so a failure shows the message of the command.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QString text = pdfText(pdf);
        for (const QString &piece : present)
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in ") + text));
        for (const QString &piece : absent)
            QVERIFY2(!text.contains(piece), qPrintable(piece));
    }

    // OUT becomes the path of the PDF when the test runs. Status 2 is for options that are
    // missing, malformed or do not go together, status 1 for a request that cannot be met.
    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QStringList{"NET-100"} << 2 << "-o FILE.pdf is required";
        QTest::newRow("no code") << QStringList{"-o", "OUT"} << 2 << "one exam code expected";
        QTest::newRow("both answer options") << QStringList{"NET-100", "--answers", "--no-answers", "-o", "OUT"} << 2
                                             << "exclude each other";
        QTest::newRow("wrong only without a run") << QStringList{"NET-100", "--wrong-only", "-o", "OUT"} << 2 << "--wrong-only needs --run";
        QTest::newRow("a run without answers") << QStringList{"NET-100", "--run", "1", "--no-answers", "-o", "OUT"} << 2
                                               << "--no-answers is for an exam";
        QTest::newRow("bad run id") << QStringList{"NET-100", "--run", "x", "-o", "OUT"} << 2 << "--run takes";
        QTest::newRow("unknown exam") << QStringList{"NOPE", "-o", "OUT"} << 1 << "no imported exam has the code NOPE";
        // Run 1 exists but belongs to NET-100, so asking for it under another code has to be
        // refused.
        QTest::newRow("run of another exam") << QStringList{"OTHER", "--run", "1", "-o", "OUT"} << 1 << "exam OTHER has no run 1";
        // This path is used as it stands, because the replacement of OUT does not match its
        // lower-case letters.
        QTest::newRow("unwritable folder") << QStringList{"NET-100", "-o", "/nonexistent/dir/out.pdf"} << 1
                                           << "/nonexistent/dir/out.pdf";
    }

    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestEnvironment env;
        RunSteps::importRow(threeQuestions());
        // The first run in a fresh library gets the id 1, which the rows with --run count on.
        storeRun();
        const QString pdf = env.path(QStringLiteral("out.pdf"));
        const CliRun result = cli(arguments.replaceInStrings(QStringLiteral("OUT"), pdf));
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // No refusal may leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(pdf));
    }
};

// A QCoreApplication is enough for the test process, since the PDF is made by the command it
// starts.
QTEST_GUILESS_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
