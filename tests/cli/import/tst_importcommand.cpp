// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "ImportTestServer.h"
#include "ScriptedHttpServer.h"
#include "support/CliRun.h"
#include "support/TestEnvironment.h"

#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "core/common/SyncWait.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

// Runs the quizmere-cli program as separate processes and checks what a user would see of it: exit
// codes, output text, library rows and the files left on disk. A test creates its TestEnvironment
// first, then usually an image server, writes exam files below the environment and starts the
// program. Single runs go through cli(), which puts the import subcommand in front; overlapping
// runs go through CliProcesses, whose callers name the subcommand themselves. Afterwards the
// library is read in this process through ExamRepository and FileHelper, so the environment has to
// be in place before a child starts or a path is asked for.
CliRun cli(const QStringList &arguments)
{
    return CliRun::of(QStringLiteral(QUIZMERE_CLI), QStringList{QStringLiteral("import")} + arguments);
}

// quizmere-cli processes started together, run while this process's event loop goes on.
class CliProcesses
{
public:
    // Returns without waiting for the child to end, so several calls in a row give overlapping
    // processes. Arguments are passed on unchanged and must begin with the subcommand, unlike
    // those of cli().
    void start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(QUIZMERE_CLI), arguments);
        m_processes.push_back(std::move(process));
    }

    // Waits for all of them; their results in the order they were started.
    QList<CliRun> finish()
    {
        QList<CliRun> runs;
        for (const std::unique_ptr<QProcess> &process : m_processes) {
            // qWaitFor keeps handling events while it polls; waitForFinished() alone would block
            // this process's event loop. The limit applies to one process at a time, so four
            // hanging ones could take 4 x 120 = 480 seconds.
            if (!QTest::qWaitFor([&process] { return process->state() == QProcess::NotRunning; }, 120000)) {
                process->kill();
                // Waiting after the kill lets the exit status and the remaining output settle
                // before they are read below.
                process->waitForFinished();
            }
            // A crashed or killed process has no usable exit code; -1 takes its place and matches
            // none of the codes the tests expect.
            runs.append({process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                         QString::fromUtf8(process->readAllStandardOutput()),
                         QString::fromUtf8(process->readAllStandardError())});
        }
        // Empties the list so that a second batch on the same object would not report these runs
        // again.
        m_processes.clear();
        return runs;
    }

private:
    // Held by pointer because a QProcess can be neither copied nor moved. Destroying one that
    // still runs kills it, so a test that returns early on a failed check leaves no children
    // behind.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Every file and directory below directory, relative to it, sorted (hidden ones too).
QStringList entriesBelow(const QString &directory)
{
    QStringList entries;
    // Hidden entries are included so that leftovers with a leading dot, such as ".staging-"
    // folders, show up in an exact comparison. Folders are entries of their own, so an empty one
    // is noticed too.
    QDirIterator it(directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(directory).relativeFilePath(it.next()));
    // QDirIterator promises no order; sorting lets callers compare with a fixed list.
    entries.sort();
    return entries;
}

// The name may contain a folder, as in "from1/exam.axo", which lets several exams share one file
// name. Images are given without their extension: "a" is looked for as "a.jpg".
QString writeExam(TestEnvironment &environment, const QString &name, const QString &uniqueCode, const QStringList &images)
{
    return AxoTestFiles::write(environment.path(name), AxoTestFiles::axoText(AxoTestFiles::examJson(uniqueCode, images)));
}

} // namespace

// QTest runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". Tests set up their own environment, so none relies on the library another one left.
class TestImportCommand : public QObject
{
    Q_OBJECT

private slots:
    // The exam names a, b and c but the server gets no b, hence 2 downloaded and 1 missing. A
    // missing picture is reported on the error stream and does not fail the import: the exit code
    // stays 0.
    void importsAndReportsMissingImages()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        server.putImage(QStringLiteral("C1"), QStringLiteral("a.jpg"), "first");
        server.putImage(QStringLiteral("C1"), QStringLiteral("c.jpg"), "third");
        const QString source = writeExam(environment, QStringLiteral("c1.axo"), QStringLiteral("C1"),
                                         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

        const CliRun run = cli({source});

        QCOMPARE(run.exitCode, 0);
        // writeExam() passes neither a title nor an exam code, so "Practice Exam" and "PX-100" are
        // what AxoTestFiles::examJson() fills in by itself.
        QVERIFY2(run.out.contains(QStringLiteral("Imported \"Practice Exam\"\n")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("  Exam code:   PX-100\n")));
        QVERIFY(run.out.contains(QStringLiteral("  Unique code: C1\n")));
        QVERIFY(run.out.contains(QStringLiteral("  Images:      2 downloaded, 1 missing\n")));
        QVERIFY2(run.err.contains(QStringLiteral("missing image: C1/b.jpg -> the server answered with status 404\n")),
                 qPrintable(run.err));
        // Not a terminal: no progress line.
        QVERIFY(!run.out.contains(QLatin1Char('\r')));
        const QList<ExamList> rows = SyncWait::wait(ExamRepository::instance().queryAllExams());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().exam_uniquecode.value_or(QString()), QStringLiteral("C1"));
    }

    // The expected texts are prefixes. They start with the name of the error and mostly stop where
    // a path or another variable detail would follow.
    void failuresNameTheirCode_data()
    {
        QTest::addColumn<QByteArray>("fileBytes"); // empty: no file at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("sourceFileMissing: there is no file at ");
        QTest::newRow("not an exam file")
            << QByteArray("plain text") << QStringLiteral("decryptFailed: the file cannot be decrypted with the exam key setting (");
        QTest::newRow("array") << AxoTestFiles::axoText("[]")
                               << QStringLiteral("invalidJson: the decrypted content is not a JSON object");
        QTest::newRow("no unique code") << AxoTestFiles::axoText("{}")
                                        << QStringLiteral("missingUniqueCode: the exam has no \"UniqueCode\"\n");
        // The unique code names the exam's folder below the image root, as in "imgs/Q1"; ".."
        // would lead to the parent folder, so the import has to refuse it.
        QTest::newRow("unique code ..") << AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("..")))
                                        << QStringLiteral("copyFileFailed: the exam's files cannot be stored in the library (");
    }

    void failuresNameTheirCode()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(QString, expected);
        TestEnvironment environment;
        const QString source = environment.path(QStringLiteral("bad.axo"));
        if (!fileBytes.isEmpty())
            AxoTestFiles::write(source, fileBytes);

        const CliRun run = cli({source});

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(expected), qPrintable(run.err));
        // One line break means one message: no second error or stack of details follows the named
        // one.
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.out.isEmpty());
    }

    void duplicateNeedsOverwrite()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        const QString source = writeExam(environment, QStringLiteral("d1.axo"), QStringLiteral("D1"), {});
        QCOMPARE(cli({source}).exitCode, 0);

        const CliRun again = cli({source});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.startsWith(QStringLiteral("duplicateExam: ")), qPrintable(again.err));
        // The hint repeats the path as it was given, in quotes, so that the printed command can be
        // run as it stands.
        QVERIFY(again.err.contains(QStringLiteral("quizmere-cli import \"%1\" --overwrite").arg(source)));

        const CliRun overwritten = cli({source, QStringLiteral("--overwrite")});
        QCOMPARE(overwritten.exitCode, 0);
        // Still one row: overwriting replaces the former row instead of adding another beside it.
        QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExams()).size(), 1);
    }

    void parallelImportsOfExamsWithOneFileName()
    {
        // A fresh library: the processes also race to create the database.
        TestEnvironment environment;
        ImportTestServer server(environment);
        QMap<QString, QByteArray> sources;
        CliProcesses processes;
        for (int i = 1; i <= 4; ++i) {
            const QString code = QStringLiteral("P%1").arg(i);
            const QString source = writeExam(environment, QStringLiteral("from%1/exam.axo").arg(i), code, {});
            // The bytes are remembered by unique code because the rows may come back in another
            // order than the processes were started.
            sources.insert(code, AxoTestFiles::read(source));
            processes.start({QStringLiteral("import"), source});
        }
        for (const CliRun &run : processes.finish())
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QList<ExamList> rows = SyncWait::wait(ExamRepository::instance().queryAllExams());
        QCOMPARE(rows.size(), 4);
        QSet<QString> copies;
        for (const ExamList &row : rows) {
            copies.insert(*row.exam_filename);
            QCOMPARE(AxoTestFiles::read(*row.exam_filename), sources.value(*row.exam_uniquecode));
        }
        // Four different paths show that no import took over the copy of another, although the
        // sources are all called exam.axo.
        QCOMPARE(copies.size(), 4);
    }

    // Four processes import the same unique code at once. One may win; the other three must end
    // with the ordinary duplicate error, not with a failure of the database or the file system.
    void parallelImportsOfOneExam()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        server.putImage(QStringLiteral("Q1"), QStringLiteral("a.jpg"), "picture");
        CliProcesses processes;
        for (int i = 1; i <= 4; ++i)
            processes.start({QStringLiteral("import"),
                             writeExam(environment, QStringLiteral("from%1/q.axo").arg(i), QStringLiteral("Q1"), {"a"})});
        int imported = 0;
        for (const CliRun &run : processes.finish()) {
            if (run.exitCode == 0) {
                ++imported;
            } else {
                QCOMPARE(run.exitCode, 1);
                QVERIFY2(run.err.startsWith(QStringLiteral("duplicateExam: ")), qPrintable(run.err));
            }
        }
        QCOMPARE(imported, 1);
        QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExams()).size(), 1);
        // The exact listing also shows that the losing imports left no second copy and no staging
        // folder.
        QCOMPARE(entriesBelow(FileHelper::AxoFilePath()),
                 (QStringList{"imgs", "imgs/Q1", "imgs/Q1/a.jpg", "q.axo"}));
    }

    // Expects the two commands to take effect one after the other: the import completes, then the
    // deletion removes what it stored.
    void deleteWaitsForAnOverwritingImport()
    {
        TestEnvironment environment;
        ScriptedHttpServer server;
        environment.setVariable("QUIZMERE_IMAGE_URL", server.baseUrl());
        server.script("/D1/a.jpg", ScriptedHttpServer::Answer::ok, "picture");
        const QString source = writeExam(environment, QStringLiteral("d1.axo"), QStringLiteral("D1"), {"a"});
        QCOMPARE(cli({source}).exitCode, 0);

        // The overwriting import holds its picture download for a while; the deletion comes meanwhile.
        server.script("/D1/a.jpg", ScriptedHttpServer::Answer::slow, "new picture");
        // Declared after the environment and the server and so destroyed before them, which ends
        // running children first if a check below fails.
        CliProcesses processes;
        processes.start({QStringLiteral("import"), source, QStringLiteral("--overwrite")});
        const QDir images(FileHelper::AxoImgsFilePath());
        // The staging folder is the sign that the import is under way. Without this wait the
        // deletion could run first, and the import would then leave an exam in the library.
        QVERIFY(QTest::qWaitFor([&images] {
            return !images.entryList({QStringLiteral(".staging-*")}, QDir::Dirs | QDir::Hidden).isEmpty();
        }, 60000));
        processes.start({QStringLiteral("delete"), QStringLiteral("D1"), QStringLiteral("--yes")});
        const QList<CliRun> runs = processes.finish();

        // Results come in starting order: runs[0] is the import, runs[1] the deletion.
        QVERIFY2(runs[0].exitCode == 0, qPrintable(runs[0].err));
        QVERIFY2(runs[1].exitCode == 0, qPrintable(runs[1].err));
        QVERIFY2(runs[1].out.contains(QStringLiteral("library rows: 1")), qPrintable(runs[1].out));
        QVERIFY(SyncWait::wait(ExamRepository::instance().queryAllExams()).isEmpty());
        // The exam's copy, its picture folder and any staging folder are gone; the image root
        // itself stays.
        QCOMPARE(entriesBelow(FileHelper::AxoFilePath()), QStringList{"imgs"});
    }

    // Pictures copied from a folder instead of downloaded: no image server is asked, a picture
    // the folder lacks is missing as a download would be, and nothing outside the folder is read.
    void picturesComeFromAFolder()
    {
        TestEnvironment environment;
        const QString folder = environment.path(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        for (const auto &[name, bytes] : {std::pair<QString, QByteArray>{QStringLiteral("a.jpg"), "first"},
                                          std::pair<QString, QByteArray>{QStringLiteral("c.jpg"), "third"}}) {
            // The file is closed, and its buffer written out, at the end of each round, before the
            // program reads the folder.
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // The folder has no b.jpg, and "../secret" points outside it. Both count as missing, which
        // gives 2 of each in the summary; copied pictures are counted as "downloaded" too.
        const QString source = writeExam(environment, QStringLiteral("c1.axo"), QStringLiteral("C1"),
                                         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("../secret")});
        const CliRun run = cli({source, QStringLiteral("--images-from"), folder});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("  Images:      2 downloaded, 2 missing\n")), qPrintable(run.out + run.err));
        const std::optional<ExamList> row = SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(QStringLiteral("C1")));
        QVERIFY(row);
        QFile copied(QDir(row->exam_imagepath.value_or(QString())).filePath(QStringLiteral("c.jpg")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("third"));
    }

    // Wrong usage ends with 2, a failed import with 1. The test creates no a.axo, so a 2 in the
    // last row means the picture folder is checked before the exam file is missed.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList();
        QTest::newRow("two files") << QStringList{QStringLiteral("a.axo"), QStringLiteral("b.axo")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("a.axo"), QStringLiteral("--force")};
        QTest::newRow("pictures from no folder") << QStringList{QStringLiteral("a.axo"), QStringLiteral("--images-from"),
                                                                QStringLiteral("/nonexistent/folder")};
    }

    void badUsage()
    {
        QFETCH(QStringList, arguments);
        TestEnvironment environment;
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("quizmere-cli import --help")));
    }

    // The progress display appears only on a terminal, so the program is run inside the one that
    // script provides.
    void terminalShowsStageAndProgressBar()
    {
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("the script program that gives a command a terminal is not installed");
        TestEnvironment environment;
        ImportTestServer server(environment);
        server.putImage(QStringLiteral("T1"), QStringLiteral("a.jpg"), "first");
        server.putImage(QStringLiteral("T1"), QStringLiteral("b.jpg"), "second");
        const QString source = writeExam(environment, QStringLiteral("t1.axo"), QStringLiteral("T1"),
                                         {QStringLiteral("a"), QStringLiteral("b")});

        // script hands the command to a shell, so both paths are in single quotes to survive
        // spaces; a path with a single quote in it would break the command.
        const QString command = QStringLiteral("'%1' import '%2'").arg(QStringLiteral(QUIZMERE_CLI), source);
        // With -e script returns the exit code of the command, which the check below relies on; -q
        // drops its own messages, and the recording goes to /dev/null.
        const CliRun run = CliRun::of(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});

        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Reading the exam...")), qPrintable(run.out));
        // The bar is 30 characters wide and fills in proportion: 0 of 2 gives 30 dots, 1 of 2
        // gives 15 "#" and 15 dots.
        QVERIFY(run.out.contains(QStringLiteral("Downloading images [") + QString(30, QLatin1Char('.')) + QStringLiteral("] 0/2")));
        QVERIFY(run.out.contains(QStringLiteral("Downloading images [") + QString(15, QLatin1Char('#'))
                                 + QString(15, QLatin1Char('.')) + QStringLiteral("] 1/2")));
        QVERIFY(run.out.contains(QStringLiteral("] 2/2")));
        QVERIFY(run.out.contains(QStringLiteral("Images:      2 downloaded, 0 missing")));
    }
};

QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
