// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"
#include "core/common/SyncWait.h"
#include "core/session/InitExam.h"
#include "core/store/ExamRepository.h"
#include "support/ExamBuilder.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include "core/store/DbHelper.h"

#include <QFileInfo>

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The exit code stays -1 when the command did not start, crashed or ran out of time, so it cannot
// be mistaken for a status of the command itself.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Both branches give a list with the program first and the arguments after it, so the start below
// is the same for either user.
CliRun cli(const QStringList &arguments, bool unprivileged = false)
{
    const QStringList command = unprivileged ? Unprivileged::command(QStringLiteral(QUIZMERE_CLI), arguments)
                                             : QStringList{QStringLiteral(QUIZMERE_CLI)} + arguments;
    QProcess process;
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // The values follow the order of the members in CliRun.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Cuts a row at gaps of two or more blanks, so headings such as "LAST MISSED" and the words of a
// question stay together.
QStringList cells(const QString &line)
{
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    return line.trimmed().split(gap, Qt::SkipEmptyParts);
}

// An exam with known ids and question texts, from which the tests work out the expected rows.
Exam fiveQuestions()
{
    Exam exam = ExamBuilder::answerable(5, QStringLiteral("u-az"));
    exam.ExamCode = QStringLiteral("AZ-900");
    for (int i = 0; i < exam.Questions.size(); ++i) {
        // The ids run from 11 to 15 while the positions run from 0 to 4, so a mix-up of the two
        // would show in the output.
        exam.Questions[i]->ID = 11 + i;
        // The line break is there because a table row has to show the question on a single line.
        exam.Questions[i]->Ask = QStringLiteral("Which service %1?\nSecond line").arg(i + 1);
    }
    return exam;
}

// Stores a finished run in which the questions at the positions in `wrong`, counted from 0, are
// answered wrongly. With {1, 2} these are the questions with the ids 12 and 13. An empty list
// gives a run without mistakes.
void storeRun(const QList<qsizetype> &wrong, qint64 savedAt, const Exam &exam = fiveQuestions())
{
    // The questions are reached through pointers, so the answers are set on a clone and not on the
    // caller's exam.
    const Exam run = exam.clone();
    // The first choice is the right answer and the second a wrong one.
    for (qsizetype i = 0; i < run.Questions.size(); ++i)
        run.Questions[i]->selectedOption = run.Questions[i]->ChoicesItems[wrong.contains(i) ? 1 : 0];
    ExamHistory record;
    record.exam_uniquecode = run.UniqueCode;
    record.exam_code = run.ExamCode;
    // The run starts one minute before it is saved, so the two times differ and a test can tell
    // which one is shown.
    record.exam_test_datetime = savedAt - 60000;
    record.exam_test_uniquecode = InitExam::testUniqueCode(run.UniqueCode, record.exam_test_datetime);
    record.exam_import_date = savedAt;
    record.exam_count = run.Questions.size();
    record.not_finish = 0;
    // The selected options travel only inside this encoded exam. No count of incorrect answers is
    // set, so the command has to work out the missed questions from here.
    record.full_exam = RunSteps::encode(run);
    // The insert runs asynchronously. Waiting for it makes sure the row is there before the
    // command is started as another process.
    SyncWait::wait(ExamRepository::instance().insertExamHistory(record));
}

} // namespace

// Covers the "missed" command: its order and limit, a library that cannot be written to, codes
// with blanks around them, and its refusals. The tests import an exam, store runs with known
// mistakes and compare the table with what follows from them.
class TestMissedCommand : public QObject
{
    Q_OBJECT

private slots:
    void listsMostMissedFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expectedIds");
        // 13 missed twice; 15 and 12 once each, 15 more recently.
        QTest::newRow("by exam code") << QStringList{"AZ-900"} << QStringList{"13", "15", "12"};
        QTest::newRow("by unique code") << QStringList{"u-az"} << QStringList{"13", "15", "12"};
        QTest::newRow("at most two") << QStringList{"AZ-900", "-n", "2"} << QStringList{"13", "15"};
        // A limit above the number of missed questions is no error. The option also stands before
        // the code here, so either order has to be accepted.
        QTest::newRow("more than the exam holds") << QStringList{"-n", "50", "AZ-900"} << QStringList{"13", "15", "12"};
    }

    void listsMostMissedFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expectedIds);
        TestEnvironment env;
        RunSteps::importRow(fiveQuestions());
        const qint64 first = 1709629620000;
        // Misses the ids 12 and 13.
        storeRun({1, 2}, first);
        // Misses 13 and 15 one hour later. So 13 leads with two misses, and 15 comes before 12
        // because its single miss is the newer one.
        storeRun({2, 4}, first + 3600000);

        const CliRun result = cli(QStringList{QStringLiteral("missed")} + arguments);
        QCOMPARE(result.exitCode, 0);
        const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), expectedIds.size() + 1);
        QCOMPARE(cells(rows[0]), (QStringList{"RANK", "ID", "MISSED", "LAST MISSED", "QUESTION"}));
        // The id is the second cell, after the rank.
        for (qsizetype i = 0; i < expectedIds.size(); ++i)
            QCOMPARE(cells(rows[i + 1]).value(1), expectedIds[i]);
        // The date holds a wide gap of its own.
        QCOMPARE(cells(rows[1]).mid(0, 3), (QStringList{"1", "13", "2"}));
        // The date of the later run, and the time it was saved rather than the time it was
        // started.
        QVERIFY2(rows[1].contains(Common::formatDatetimeEn(first + 3600000)), qPrintable(rows[1]));
        // The two leading blanks show that the question begins a column of its own, and the line
        // break in it has become a blank.
        QVERIFY2(rows[1].trimmed().endsWith(QStringLiteral("  Which service 3? Second line")), qPrintable(rows[1]));
    }

    // Runs whose outcomes were never kept are counted even where nothing can be written.
    void readOnlyLibraryIsCounted()
    {
        TestEnvironment env;
        RunSteps::importRow(fiveQuestions());
        storeRun({1, 2}, 1709629620000);
        storeRun({2, 4}, 1709629620000 + 3600000);
        // The store is reset before the folder loses its write permission.
        DbHelper::reset();
        const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
        Unprivileged::openUp(databases);
        Unprivileged::setMode(databases, 0555);
        // Run as a user whom the permissions bind, as root could still write.
        const CliRun result = cli({QStringLiteral("missed"), QStringLiteral("AZ-900")}, true);
        // Unlocked before the checks, because a failing one returns at once.
        Unprivileged::setMode(databases, 0755);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The header and the three questions missed at least once: 13, 15 and 12.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(cells(rows[1]).mid(0, 3), (QStringList{"1", "13", "2"}));
    }

    // The exam list keeps the unique code without its blanks, the runs keep the file's; a user
    // types the code without them.
    void codesAreMatchedWithoutTheirBlanks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("rows");
        // The header and three missed questions.
        QTest::newRow("missed by exam code") << QStringList{"missed", "SP-1"} << 4;
        QTest::newRow("missed by unique code") << QStringList{"missed", "u-sp"} << 4;
        // Also 4, but made up differently: the header, two runs and the trend line.
        QTest::newRow("runs of the exam") << QStringList{"runs", "--exam", "SP-1"} << 4;
        QTest::newRow("runs by unique code") << QStringList{"runs", "--exam", "u-sp"} << 4;
    }

    void codesAreMatchedWithoutTheirBlanks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, rows);
        TestEnvironment env;
        Exam exam = fiveQuestions();
        exam.ExamCode = QStringLiteral("SP-1 ");
        exam.UniqueCode = QStringLiteral("u-sp");
        RunSteps::importRow(exam);
        // Changed only after the import, so the exam list holds "u-sp" while both runs hold the
        // code with a tab and a blank at its end. Compared as they stand, the runs would not be
        // found.
        exam.UniqueCode = QStringLiteral("u-sp\t ");
        storeRun({1, 2}, 1709629620000, exam);
        storeRun({2, 4}, 1709629620000 + 3600000, exam);
        const CliRun result = cli(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), rows);
    }

    void nothingMissed()
    {
        TestEnvironment env;
        RunSteps::importRow(fiveQuestions());
        // First without any run, then below with a run that has no mistakes: both have to give the
        // same sentence.
        QCOMPARE(cli({QStringLiteral("missed"), QStringLiteral("AZ-900")}).out, QStringLiteral("No missed questions.\n"));
        storeRun({}, 1709629620000);
        const CliRun result = cli({QStringLiteral("missed"), QStringLiteral("AZ-900")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("No missed questions.\n"));
    }

    // Status 2 is for a command line that makes no sense in itself, status 1 for one that is well
    // formed but names an exam the library does not have.
    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << QStringList{} << 2 << "one exam code expected";
        QTest::newRow("two codes") << QStringList{"A", "B"} << 2 << "one exam code expected";
        QTest::newRow("count zero") << QStringList{"AZ-900", "-n", "0"} << 2 << "-n takes a whole number above 0";
        QTest::newRow("count not a number") << QStringList{"AZ-900", "-n", "x"} << 2 << "-n takes a whole number above 0";
        QTest::newRow("unknown exam") << QStringList{"SC-900"} << 1 << "no imported exam has the code SC-900";
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestEnvironment env;
        RunSteps::importRow(fiveQuestions());
        const CliRun result = cli(QStringList{QStringLiteral("missed")} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A refusal goes to standard error alone, so a script that reads the output gets nothing.
        QVERIFY(result.out.isEmpty());
    }
};

// The commands need no window system, so neither do the tests.
QTEST_GUILESS_MAIN(TestMissedCommand)
#include "tst_missedcommand.moc"
