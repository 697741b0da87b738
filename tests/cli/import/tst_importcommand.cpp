#include "AxoTestFiles.h"
#include "ImportTestServer.h"
#include "support/TestEnvironment.h"

#include "core/store/ExamRepository.h"
#include "core/common/SyncWait.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program while this process's event loop goes on, so the in-process server answers.
Run runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return Run{};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Run cli(const QStringList &arguments)
{
    return runProgram(QStringLiteral(QUIZMERE_CLI), QStringList{QStringLiteral("import")} + arguments);
}

QString writeExam(TestEnvironment &environment, const QString &name, const QString &uniqueCode, const QStringList &images)
{
    return AxoTestFiles::write(environment.path(name), AxoTestFiles::axoText(AxoTestFiles::examJson(uniqueCode, images)));
}

} // namespace

class TestImportCommand : public QObject
{
    Q_OBJECT

private slots:
    void importsAndReportsMissingImages()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        server.putImage(QStringLiteral("C1"), QStringLiteral("a.jpg"), "first");
        server.putImage(QStringLiteral("C1"), QStringLiteral("c.jpg"), "third");
        const QString source = writeExam(environment, QStringLiteral("c1.axo"), QStringLiteral("C1"),
                                         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

        const Run run = cli({source});

        QCOMPARE(run.exitCode, 0);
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
        QTest::newRow("unique code ..") << AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("..")))
                                        << QStringLiteral("copyFileFailed: the exam file cannot be stored in the library (");
    }

    void failuresNameTheirCode()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(QString, expected);
        TestEnvironment environment;
        const QString source = environment.path(QStringLiteral("bad.axo"));
        if (!fileBytes.isEmpty())
            AxoTestFiles::write(source, fileBytes);

        const Run run = cli({source});

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(expected), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.out.isEmpty());
    }

    void duplicateNeedsOverwrite()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        const QString source = writeExam(environment, QStringLiteral("d1.axo"), QStringLiteral("D1"), {});
        QCOMPARE(cli({source}).exitCode, 0);

        const Run again = cli({source});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.startsWith(QStringLiteral("duplicateExam: ")), qPrintable(again.err));
        QVERIFY(again.err.contains(QStringLiteral("quizmere-cli import \"%1\" --overwrite").arg(source)));

        const Run overwritten = cli({source, QStringLiteral("--overwrite")});
        QCOMPARE(overwritten.exitCode, 0);
        QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExams()).size(), 1);
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList();
        QTest::newRow("two files") << QStringList{QStringLiteral("a.axo"), QStringLiteral("b.axo")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("a.axo"), QStringLiteral("--force")};
    }

    void badUsage()
    {
        QFETCH(QStringList, arguments);
        TestEnvironment environment;
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("quizmere-cli import --help")));
    }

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

        const QString command = QStringLiteral("'%1' import '%2'").arg(QStringLiteral(QUIZMERE_CLI), source);
        const Run run = runProgram(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});

        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("Reading the exam...")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("Downloading images [") + QString(30, QLatin1Char('.')) + QStringLiteral("] 0/2")));
        QVERIFY(run.out.contains(QStringLiteral("Downloading images [") + QString(15, QLatin1Char('#'))
                                 + QString(15, QLatin1Char('.')) + QStringLiteral("] 1/2")));
        QVERIFY(run.out.contains(QStringLiteral("] 2/2")));
        QVERIFY(run.out.contains(QStringLiteral("Images:      2 downloaded, 0 missing")));
    }
};

QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
