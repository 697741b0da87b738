// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/FileHelper.h"
#include "support/CliRun.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Runs quizmere-cli with its standard output on a pseudo-terminal and LC_ALL set to `locale`;
// gives what the terminal received (its line ends back to "\n").
CliRun cliOnTerminal(const QStringList &arguments, const QString &locale)
{
    // The test keeps the master side and the child writes to the other end. O_NOCTTY keeps the new
    // terminal from becoming the controlling terminal of the test process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The child's end can be opened by name only after both grantpt() and unlockpt() have
    // succeeded. When a step fails, the caller gets a default CliRun.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return {};
    QProcess process;
    // The child gets the whole current environment with one change. LC_ALL outranks LANG and the
    // other LC_ variables, so `locale` decides the character set whatever the machine is set to.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    // Only the standard output goes to the terminal. Standard error stays on QProcess's own pipe,
    // so the two can be checked apart.
    process.setStandardOutputFile(QString::fromLocal8Bit(::ptsname(master)));
    process.start(QStringLiteral(QUIZMERE_CLI), arguments);
    CliRun result;
    // A child that crashes or runs longer than 60 seconds leaves the exit code at CliRun's
    // default.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.err = QString::fromUtf8(process.readAllStandardError());
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The terminal is read only after the child has ended, so the whole output has to fit into the
    // terminal's buffer. The descriptor is non-blocking by now, so a drained terminal ends the
    // loop below instead of hanging the test.
    QByteArray received;
    char buffer[4096];
    // Both 0 and -1 end the loop, so it makes no difference how the system reports a terminal that
    // has no more data.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(master);
    // The terminal turns each "\n" into "\r\n" on the way out; without this step the last
    // character of a line would be "\r" and comparisons of whole lines would fail.
    result.out = QString::fromUtf8(received).remove(QLatin1Char('\r'));
    return result;
}

// `input` is what the command finds on its standard input. QUIZMERE_CLI has to be defined as a
// string literal, since QStringLiteral is applied to it.
CliRun cli(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    return CliRun::of(QStringLiteral(QUIZMERE_CLI), arguments, input);
}

// Runs quizmere-cli as a user whom file permissions bind.
CliRun cliUnprivileged(const QStringList &arguments)
{
    // The list holds the program first and its arguments after it, so it is split for
    // CliRun::of().
    const QStringList command = Unprivileged::command(QStringLiteral(QUIZMERE_CLI), arguments);
    return CliRun::of(command.first(), command.mid(1));
}

// Runs raw SQL on the library, for rows that the typed insert functions could not write. A failing
// statement marks the test as failed, but QVERIFY2 returns only from this helper, so the calling
// test runs on.
void exec(const QString &sql)
{
    QSqlQuery query(DbHelper::instance().database());
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
}

// Puts one exam into the library together with its exam file and an image folder holding one
// picture. The returned record carries the paths and the id of the new row, which tests use to
// check what is gone or kept.
ExamList addExam(const QString &uniqueCode, const QString &code, const QString &title, qint64 length)
{
    ExamList record;
    record.exam_uniquecode = uniqueCode;
    record.exam_code = code;
    record.exam_version = QStringLiteral("2.1");
    record.exam_title = title;
    record.exam_length = length;
    // The path comes from the unique code, so two exams that share an exam code still have
    // separate files.
    record.exam_filename = QDir(FileHelper::AxoFilePath()).filePath(uniqueCode + QStringLiteral(".axo"));
    record.exam_imagepath = *FileHelper::examImageDirectory(uniqueCode);
    // The content is no real exam; the tests here look only at whether these files exist.
    TestFiles::write(*record.exam_filename, "x");
    TestFiles::write(*record.exam_imagepath + QStringLiteral("/q1.jpg"), "x");
    // The id is known only after the insert, so it is the last field to be filled.
    record.id = DbHelper::instance().insertExam(record);
    return record;
}

// Stores a run by its counters and gives the id of the new row. The expected output follows from
// them: a paused run with 15 of 40 questions incomplete shows (25/40), and a finished one with 7
// of 40 incorrect scores 33/40 = 82.5%. `setting` is JSON text, and without it the run has no
// settings.
qint64 addRun(const QString &uniqueCode, const QString &code, qint64 notFinish, qint64 count, qint64 incomplete,
              qint64 incorrect, qint64 started, const std::optional<QString> &setting = std::nullopt)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.exam_code = code;
    run.not_finish = notFinish;
    run.exam_count = count;
    run.incomplete_count = incomplete;
    run.incorrect_count = incorrect;
    run.exam_test_datetime = started;
    run.exam_setting = setting;
    return DbHelper::instance().insertExamHistory(run);
}

// The empty part after the final line end is dropped, and so are blank lines, so a table of n rows
// gives n + 1 entries with its header.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Splits a table row where two or more blanks meet, so a title such as "Azure Fundamentals" stays
// one cell. An empty column leaves no cell behind: the cells after it move one place to the left.
QStringList cells(const QString &line)
{
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    return line.trimmed().split(gap, Qt::SkipEmptyParts);
}

} // namespace

// Each test opens its own TestEnvironment, and most then fill the library through DbHelper in the
// test process. The command runs as a separate process, so the two meet only in the files on disk.
// Tests check output, exit code and what is left in the library. Status 0 means done, 1 refused or
// failed, 2 a wrong command line.
class TestLibraryCommands : public QObject
{
    Q_OBJECT

private slots:
    void examsListsNewestFirst()
    {
        TestEnvironment env;
        // An empty library gives one sentence and no table header.
        QCOMPARE(cli({QStringLiteral("exams")}).out, QStringLiteral("No exams imported.\n"));
        addExam(QStringLiteral("u-az"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 40);
        // Added last, so it has to come first in the table.
        addExam(QStringLiteral("u-sc"), QStringLiteral("SC-900"), QStringLiteral("Security Fundamentals"), 55);

        const CliRun result = cli({QStringLiteral("exams")});
        QCOMPARE(result.exitCode, 0);
        const QStringList rows = lines(result.out);
        QCOMPARE(rows.size(), 3);
        // rows[0] is the header. The unique code is the last cell, at index 4.
        QCOMPARE(cells(rows[1]), (QStringList{"SC-900", "2.1", "Security Fundamentals", "55", "u-sc"}));
        QCOMPARE(cells(rows[2]), (QStringList{"AZ-900", "2.1", "Azure Fundamentals", "40", "u-az"}));
        QVERIFY2(!result.err.contains(QStringLiteral("QueryAllExams")), qPrintable(result.err));
    }

    // The expected ids are the ones the database gives in the order of the addRun() calls, counted
    // from 1 in a fresh library. All runs share one start time, so the order expected among equals
    // is the highest id first.
    void runsShowProgressScoreAndDate_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expectedIds");
        QTest::addColumn<QString>("trend"); // the last line, after the rows
        // A null string means that no trend line is expected.
        const QString none;
        QTest::newRow("all") << QStringList{} << QStringList{"3", "2", "1"} << none;
        QTest::newRow("paused") << QStringList{"--paused"} << QStringList{"3", "1"} << none;
        QTest::newRow("finished") << QStringList{"--finished"} << QStringList{"2"} << none;
        // Run 2 is the only finished run of this exam, so it is first, last and best at once, and
        // the trend is steady.
        QTest::newRow("exam by unique code") << QStringList{"--exam", "u-az"} << QStringList{"2", "1"}
                                             << "Trend (last run): 82.5% -> 82.5%, best 82.5%, steady";
        // With --paused the listing ends after its rows, even for a single exam.
        QTest::newRow("exam by code, paused") << QStringList{"--paused", "--exam", "AZ-900"} << QStringList{"1"} << none;
        QTest::newRow("exam without finished runs") << QStringList{"--exam", "SC-900"} << QStringList{"3"}
                                                    << "Trend: no finished runs";
        // An exam without runs is no error here: the status stays 0 and the output is "No runs.".
        QTest::newRow("unknown exam") << QStringList{"--exam", "nothing"} << QStringList{} << none;
    }

    void runsShowProgressScoreAndDate()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expectedIds);
        QFETCH(QString, trend);
        TestEnvironment env;
        const qint64 started = 1709629620000;
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 1, 40, 15, 0, started);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 7, started);
        addRun(QStringLiteral("u-sc"), QStringLiteral("SC-900"), 1, 3, 3, 0, started);

        const CliRun result = cli(QStringList{QStringLiteral("runs")} + arguments);
        QCOMPARE(result.exitCode, 0);
        // Without rows there is no header either, so the row checks below have nothing to work on.
        if (expectedIds.isEmpty()) {
            QCOMPARE(result.out, QStringLiteral("No runs.\n"));
            return;
        }
        // The header goes first. The trend line has to be taken off before the ids are collected,
        // or its first cell would be read as an id.
        QStringList rows = lines(result.out).mid(1);
        if (!trend.isNull())
            QCOMPARE(rows.takeLast(), trend);
        QStringList ids;
        for (const QString &row : rows)
            ids.append(cells(row).first());
        QCOMPARE(ids, expectedIds);

        const QString date = Common::formatDatetimeEn(started);
        for (const QString &row : rows) {
            QVERIFY2(row.endsWith(date), qPrintable(row));
            // The date is cut off by its length before the split, because it can hold a wide gap
            // of its own and would fall apart into several cells.
            const QStringList fields = cells(row.left(row.size() - date.size()));
            if (fields.first() == QLatin1String("1"))
                QCOMPARE(fields.mid(1), (QStringList{"AZ-900", "paused", "(25/40)"}));
            else if (fields.first() == QLatin1String("2"))
                QCOMPARE(fields.mid(1), (QStringList{"AZ-900", "finished", "82.5%"}));
            else
                QCOMPARE(fields.mid(1), (QStringList{"SC-900", "paused", "(0/3)"}));
        }
    }

    void runsShowTimeLimitOfTimedRuns()
    {
        TestEnvironment env;
        const qint64 started = 1709629620000;
        // The paused run has 10 of 40 questions open, which shows as (30/40). The finished ones
        // have 4 of 40 wrong, which gives 36/40 = 90.0%.
        const auto timedRun = [started](qint64 notFinish, const QString &setting) {
            addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), notFinish, 40, notFinish ? 10 : 0, 4, started, setting);
        };
        // The settings common to all four runs, without the closing brace, so that each run can
        // add its own time fields.
        const QString four = QStringLiteral(R"("isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false)");
        // 2700 seconds are 45:00 and 5400 are 90:00. A paused run shows the time left.
        timedRun(1, u'{' + four + QStringLiteral(R"(,"timeLimitSec":5400,"remainingSec":2700})"));
        // A finished run shows the time used: 5400 - 168 = 5232 seconds, which is 87:12.
        timedRun(0, u'{' + four + QStringLiteral(R"(,"timeLimitSec":5400,"remainingSec":168})"));
        // Settings without a time limit, and below a negative one: both have to give a row without
        // a time entry.
        timedRun(0, u'{' + four + u'}');
        timedRun(0, u'{' + four + QStringLiteral(R"(,"timeLimitSec":-5,"remainingSec":0})"));

        const CliRun result = cli({QStringLiteral("runs")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList rows = lines(result.out);
        QCOMPARE(rows.size(), 5);
        QVERIFY2(rows[0].contains(QStringLiteral("TIME LIMIT")), qPrintable(rows[0]));
        const QString date = Common::formatDatetimeEn(started);
        // Keyed by id, so the checks do not depend on the order of the rows.
        QMap<QString, QStringList> byId;
        for (const QString &row : rows.mid(1)) {
            QVERIFY2(row.endsWith(date), qPrintable(row));
            const QStringList fields = cells(row.left(row.size() - date.size()));
            byId[fields.first()] = fields.mid(1);
        }
        QCOMPARE(byId.value("1"), (QStringList{"AZ-900", "paused", "(30/40)", "45:00 of 90:00 left"}));
        QCOMPARE(byId.value("2"), (QStringList{"AZ-900", "finished", "90.0%", "87:12 of 90:00 used"}));
        // The time column is empty here and cells() drops empty cells, so only three values
        // remain.
        QCOMPARE(byId.value("3"), (QStringList{"AZ-900", "finished", "90.0%"}));
        QCOMPARE(byId.value("4"), (QStringList{"AZ-900", "finished", "90.0%"}));
    }

    // Bars and the arrow need both a terminal and a UTF-8 locale. With either one missing, the
    // same figures come as plain ASCII text.
    void runsOfOneExamEndWithTheTrend_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("trend");
        const QString plain = QStringLiteral("Trend (last 4 runs): 60.0% -> 92.5%, best 92.5%, rising");
        // The locale is not used without a terminal.
        QTest::newRow("pipe") << false << QString() << plain;
        QTest::newRow("UTF-8 terminal") << true << "C.UTF-8"
                                        << QStringLiteral("Trend (last 4 runs): ▅▆▇█ 60.0% → 92.5%, best 92.5%, rising");
        QTest::newRow("ASCII terminal") << true << "C" << plain;
    }

    void runsOfOneExamEndWithTheTrend()
    {
        QFETCH(bool, terminal);
        QFETCH(QString, locale);
        QFETCH(QString, trend);
        TestEnvironment env;
        // Stored out of time order; the paused run and the other exam take no part.
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 12, 2000); // 70.0
        // In order of time the finished runs are 60.0, 70.0, 85.0 and 92.5, so the trend has to
        // sort by start time; by order of storage it would begin at 70.0.
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 16, 1000); // 60.0
        // With 40 incorrect answers this run would pull the trend down if it were counted.
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 1, 40, 30, 40, 2500);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 6, 3000); // 85.0
        // This one scores 0% and lies between two runs of the other exam, so a missing filter
        // would change the number of runs in the trend line.
        addRun(QStringLiteral("u-sc"), QStringLiteral("SC-900"), 0, 40, 0, 40, 3500);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 3, 4000); // 92.5
        const QStringList arguments{QStringLiteral("runs"), QStringLiteral("--exam"), QStringLiteral("AZ-900")};
        const CliRun result = terminal ? cliOnTerminal(arguments, locale) : cli(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList output = lines(result.out);
        // The header, five runs of the exam with the paused one among them, and the trend line.
        QCOMPARE(output.size(), 1 + 5 + 1);
        QCOMPARE(output.last(), trend);
    }

    // Four ways to get the command line wrong: options that exclude each other, an unknown option,
    // one argument too many and one too few.
    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("both states") << QStringList{"runs", "--paused", "--finished"};
        QTest::newRow("unknown option") << QStringList{"runs", "--all"};
        QTest::newRow("exams argument") << QStringList{"exams", "x"};
        QTest::newRow("delete without code") << QStringList{"delete"};
    }

    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        TestEnvironment env;
        const CliRun result = cli(arguments);
        QCOMPARE(result.exitCode, 2);
        // Some message has to appear, but its wording is not fixed here.
        QVERIFY(!result.err.isEmpty());
    }

    // The exam is named by its exam code, while its runs, file and image folder are tied to the
    // unique code; the command has to get from one to the other.
    void deleteWithYesRemovesEverything()
    {
        TestEnvironment env;
        const ExamList record =
            addExam(QStringLiteral("u-az"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 40);
        // This exam has to survive, which is why one library row is expected at the end.
        addExam(QStringLiteral("u-sc"), QStringLiteral("SC-900"), QStringLiteral("Security Fundamentals"), 55);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 1, 40, 15, 0, 0);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 7, 0);

        const CliRun result = cli({QStringLiteral("delete"), QStringLiteral("AZ-900"), QStringLiteral("--yes")});
        QCOMPARE(result.exitCode, 0);
        // The output counts the removed rows and names the removed paths, so the user can see what
        // went.
        QVERIFY2(result.out.contains(QStringLiteral("library rows: 1")), qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("runs: 2")));
        QVERIFY(result.out.contains(*record.exam_filename));
        QVERIFY(result.out.contains(*record.exam_imagepath));
        QCOMPARE(DbHelper::instance().queryAllExams().size(), 1);
        QCOMPARE(DbHelper::instance().queryAllExamsHistory().size(), 0);
        QVERIFY(!QFileInfo::exists(*record.exam_filename));
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
    }

    void deleteWithoutTerminalNeedsYes()
    {
        TestEnvironment env;
        const ExamList record =
            addExam(QStringLiteral("u-az"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 40);
        // The input offers a "y", so the test shows that an answer from something other than a
        // terminal does not count as consent.
        const CliRun result = cli({QStringLiteral("delete"), QStringLiteral("u-az")}, "y\n");
        // Declined, as the command's help says: status 1.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains(QStringLiteral("--yes")));
        QCOMPARE(DbHelper::instance().queryAllExams().size(), 1);
        QVERIFY(QFileInfo::exists(*record.exam_filename));
    }

    void deleteNeedsOneExam_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "XX-100" << "no imported exam";
        // Both exams of the test carry this code, so it does not say which one is meant.
        QTest::newRow("ambiguous code") << "AZ-900" << "several exams";
        // Taken as a pattern this would match both u-1 and u-2; it has to be compared as plain
        // text.
        QTest::newRow("pattern") << "u-*" << "no imported exam";
    }

    void deleteNeedsOneExam()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        TestEnvironment env;
        addExam(QStringLiteral("u-1"), QStringLiteral("AZ-900"), QStringLiteral("Azure"), 40);
        addExam(QStringLiteral("u-2"), QStringLiteral("AZ-900"), QStringLiteral("Azure, newer"), 41);
        const CliRun result = cli({QStringLiteral("delete"), code, QStringLiteral("--yes")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Even with --yes nothing may be removed unless exactly one exam is meant.
        QCOMPARE(DbHelper::instance().queryAllExams().size(), 2);
    }

    void unreadableRowsAreNamedSkippedAndDeletable()
    {
        TestEnvironment env;
        addExam(QStringLiteral("u-az"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 40);
        const ExamList bad = addExam(QStringLiteral("u-bad"), QStringLiteral("XX-1"), QStringLiteral("Broken"), 3);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 0, 40, 0, 7, 0);
        // SQLite keeps text that is no number as it is in a numeric column, so the update succeeds
        // and the row fails only when it is read.
        exec(QStringLiteral("UPDATE exam_list SET exam_length = 'abc' WHERE exam_uniquecode = 'u-bad'"));
        // This becomes history row 2, after the one from addRun(). The fraction is what makes it
        // unreadable where whole seconds are expected.
        exec(QStringLiteral("INSERT INTO exam_history (exam_uniquecode, elapsed_sec) VALUES ('u-bad', 1.5)"));

        const CliRun exams = cli({QStringLiteral("exams")});
        QCOMPARE(exams.exitCode, 0);
        // The header and the one readable exam. A bad row costs neither the other rows nor the
        // exit status.
        QCOMPARE(lines(exams.out).size(), 2);
        QVERIFY(exams.out.contains(QStringLiteral("u-az")));
        // The message gives row id, unique code and column, enough to find the row and to name it
        // to the delete command.
        QVERIFY2(exams.err.contains(QStringLiteral("exam_list row %1 (unique code \"u-bad\")").arg(*bad.id)), qPrintable(exams.err));
        QVERIFY(exams.err.contains(QStringLiteral("exam_length")));

        const CliRun runs = cli({QStringLiteral("runs")});
        QCOMPARE(runs.exitCode, 0);
        QCOMPARE(lines(runs.out).size(), 2);
        QVERIFY2(runs.err.contains(QStringLiteral("exam_history row 2 (unique code \"u-bad\")")), qPrintable(runs.err));

        // Deleting has to work from the unique code, without reading the broken row in full, and
        // has to take the broken run along.
        const CliRun removed = cli({QStringLiteral("delete"), QStringLiteral("u-bad"), QStringLiteral("--yes")});
        QVERIFY2(removed.exitCode == 0, qPrintable(removed.err));
        QVERIFY(removed.out.contains(QStringLiteral("library rows: 1")));
        QVERIFY(removed.out.contains(QStringLiteral("runs: 1")));
        QVERIFY(!QFileInfo::exists(*bad.exam_filename));
        // With both bad rows gone the listing has nothing left to complain about.
        QVERIFY(!cli({QStringLiteral("exams")}).err.contains(QStringLiteral("cannot be read")));
    }

    void readOnlyLibraryStillLists()
    {
        TestEnvironment env;
        const ExamList record =
            addExam(QStringLiteral("u-az"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 40);
        addRun(QStringLiteral("u-az"), QStringLiteral("AZ-900"), 1, 40, 15, 0, 0);
        // The test's own store is reset before the folder is locked, and it is used again only
        // after the folder has been unlocked.
        DbHelper::reset();
        const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
        Unprivileged::openUp(databases);
        // Without write permission on the folder no file can be created or removed in it, and
        // SQLite needs that for its journal.
        Unprivileged::setMode(databases, 0555);

        // File permissions do not bind root, so a plain cli() would prove nothing when the tests
        // run as root.
        const CliRun exams = cliUnprivileged({QStringLiteral("exams")});
        const CliRun runs = cliUnprivileged({QStringLiteral("runs")});
        const CliRun removal = cliUnprivileged({QStringLiteral("delete"), QStringLiteral("u-az"), QStringLiteral("--yes")});
        // Restored before the first check: a failing check leaves the function at once and would
        // leave the folder locked.
        Unprivileged::setMode(databases, 0755);

        QVERIFY2(exams.exitCode == 0, qPrintable(exams.err));
        // value() gives an empty result for a missing row or cell, so short output fails the
        // comparison instead of stopping the program.
        QCOMPARE(cells(lines(exams.out).value(1)).value(4), QStringLiteral("u-az"));
        QVERIFY2(runs.exitCode == 0, qPrintable(runs.err));
        QCOMPARE(lines(runs.out).size(), 2);
        QCOMPARE(removal.exitCode, 1);
        QVERIFY2(removal.err.contains(QStringLiteral("the library is read-only: ") + databases), qPrintable(removal.err));
        QCOMPARE(DbHelper::instance().queryAllExams().size(), 1);
        QVERIFY(QFileInfo::exists(*record.exam_filename));
        // The picture is checked as well, since the refusal has to come before the first file is
        // removed.
        QVERIFY(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/q1.jpg")));
    }

    void unreadableDatabaseIsReportedAndKept_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("exams") << QStringList{"exams"};
        QTest::newRow("runs") << QStringList{"runs"};
        QTest::newRow("delete") << QStringList{"delete", "u-az", "--yes"};
    }

    void unreadableDatabaseIsReportedAndKept()
    {
        QFETCH(QStringList, arguments);
        TestEnvironment env;
        // 1400 bytes that do not begin with SQLite's file header.
        const QByteArray foreign = QByteArray("not a database").repeated(100);
        TestFiles::write(DbHelper::databasePath(), foreign);
        const CliRun result = cli(arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("not a usable SQLite database")), qPrintable(result.err));
        QFile file(DbHelper::databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, so replacing the file with a new, empty database would be
        // noticed.
        QCOMPARE(file.readAll(), foreign);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLibraryCommands)
#include "tst_librarycommands.moc"
