// SPDX-License-Identifier: GPL-3.0-or-later
// Real quizmere-cli processes on a real data directory, killed with SIGKILL at each named step of
// an overwriting import and of a repair (QUIZMERE_KILL_AT, see KillPoint); then the library is
// repaired, or the exam imported again, and must hold the old or the new exam, each with its own
// pictures: every picture set carries a marker file of its version.

#include "AxoTestFiles.h"
#include "ImportTestServer.h"

#include "core/store/DbHelper.h"
#include "core/store/FileHelper.h"
#include "core/store/LibraryDoctor.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString code = QStringLiteral("u-step");

struct Version
{
    QString name;
    QString file;
    QByteArray text;
    QMap<QString, QByteArray> pictures; // relative path in the picture folder -> bytes
};

Version makeVersion(ImportTestServer &server, const QString &sources, const QString &name, const QString &fileName,
                    int seed)
{
    Version version;
    version.name = name;
    QStringList images{QStringLiteral("marker-") + name};
    for (int i = 0; i < 3; ++i)
        images << QStringLiteral("%1/p%2").arg(name).arg(i);
    for (const QString &image : images) {
        const QByteArray bytes = AxoTestFiles::picture(seed++, 512);
        server.putImage(code, image + QStringLiteral(".jpg"), bytes);
        version.pictures.insert(image + QStringLiteral(".jpg"), bytes);
    }
    version.text = AxoTestFiles::axoText(AxoTestFiles::examJson(code, images, name));
    version.file = AxoTestFiles::write(QDir(sources).filePath(name + QLatin1Char('/') + fileName), version.text);
    return version;
}

// A data directory and an image server holding an old and a new version of the exam, the old
// one imported.
struct TwoVersions
{
    explicit TwoVersions(const QString &newFileName)
        : server(env)
        , before(makeVersion(server, env.path(QStringLiteral("sources")), QStringLiteral("old"), QStringLiteral("exam.axo"), 100))
        , after(makeVersion(server, env.path(QStringLiteral("sources")), QStringLiteral("new"), newFileName, 500))
    {
    }

    TestEnvironment env;
    ImportTestServer server;
    Version before;
    Version after;
};

struct Outcome
{
    bool killed = false;
    int exitCode = -1;
    QString output;
};

Outcome runCli(const QStringList &arguments, const QString &killAt = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!killAt.isEmpty())
        environment.insert(QStringLiteral("QUIZMERE_KILL_AT"), killAt);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QUIZMERE_CLI), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::CrashExit, process.exitCode(), QString::fromUtf8(process.readAll())};
}

QMap<QString, QByteArray> filesBelow(const QString &directory)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(directory).relativeFilePath(path), TestFiles::read(path));
    }
    return files;
}

// The exam's row as this test reads it, apart from the program's connection (opening the
// library through the program's would already repair it).
QStringList examRow()
{
    QStringList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kill-step-check"));
        db.setDatabaseName(DbHelper::databasePath());
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT exam_filename, exam_imagepath, full_exam FROM exam_list WHERE exam_uniquecode = 'u-step'"));
        while (query.next())
            row << query.value(0).toString() << query.value(1).toString() << query.value(2).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kill-step-check"));
    return row;
}

// What is wrong with the library: its exam must be `expected` (one row, its copy, its own
// pictures), nothing left hidden in the roots, nothing no row names outside lost+found, and no
// picture of the row's version in lost+found.
QStringList problems(const Version &expected)
{
    QStringList found;
    const QStringList row = examRow();
    if (row.size() != 3)
        return {QStringLiteral("%1 values in the exam's rows").arg(row.size())};
    if (row[2].toUtf8() != expected.text)
        found << QStringLiteral("the row is not the %1 exam").arg(expected.name);
    if (TestFiles::read(row[0]) != expected.text)
        found << QStringLiteral("the copy %1 is not the %2 exam").arg(row[0], expected.name);
    if (filesBelow(row[1]) != expected.pictures)
        found << QStringLiteral("the pictures are not the %1 set: %2")
                     .arg(expected.name, QStringList(filesBelow(row[1]).keys()).join(QLatin1Char(' ')));
    const QDir examRoot(FileHelper::AxoFilePath());
    for (const QString &name : examRoot.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("imgs") && examRoot.filePath(name) != row[0])
            found << QStringLiteral("in the exam root: ") + name;
    }
    const QDir imageRoot(FileHelper::AxoImgsFilePath());
    for (const QString &name : imageRoot.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (imageRoot.filePath(name) != row[1])
            found << QStringLiteral("in the image root: ") + name;
    }
    QDirIterator lost(LibraryDoctor::lostAndFoundDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (lost.hasNext()) {
        if (lost.next().endsWith(QStringLiteral("/marker-") + expected.name + QStringLiteral(".jpg")))
            found << QStringLiteral("the row's pictures are in lost+found: ") + lost.filePath();
    }
    return found;
}

QString describe(const QStringList &found, const QString &output)
{
    return found.join(QLatin1String("; ")) + QLatin1Char('\n') + output.right(3000);
}

} // namespace

class TestKillAtStep : public QObject
{
    Q_OBJECT

private slots:
    void overwriteKilledAtAStep_data();
    void overwriteKilledAtAStep();
    void repairKilledAtAStep_data();
    void repairKilledAtAStep();
    void repairOfAnUnnotedSwapKilledBetweenItsSteps();
};

// Each step of an overwriting import, with the new file under the same name as the old copy and
// under another, followed by a repair or by importing the new file again.
void TestKillAtStep::overwriteKilledAtAStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("newFileName");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("committed");
    const QList<std::pair<const char *, bool>> steps{
        {"import: pictures downloaded", false}, {"import: swap noted", false},
        {"import: former copy set aside", false}, {"import: copy placed", false},
        {"import: pictures exchanged", false},   {"import: former pictures set aside", false},
        {"import: pictures placed", false},      {"import: row replaced", false},
        {"import: committed", true},             {"import: former pictures removed", true},
    };
    for (const auto &[step, committed] : steps) {
        for (const QString &name : {QStringLiteral("exam.axo"), QStringLiteral("exam-new.axo")}) {
            for (const QString &then : {QStringLiteral("repair"), QStringLiteral("import")}) {
                const QString row = QStringLiteral("%1, %2, then %3")
                                        .arg(QLatin1String(step), name == QLatin1String("exam.axo") ? QStringLiteral("same name")
                                                                                                  : QStringLiteral("other name"),
                                             then);
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(step) << name << then << committed;
            }
        }
    }
}

void TestKillAtStep::overwriteKilledAtAStep()
{
    QFETCH(QString, step);
    QFETCH(QString, newFileName);
    QFETCH(QString, then);
    QFETCH(bool, committed);
    const TwoVersions library(newFileName);
    const Version &before = library.before;
    const Version &after = library.after;
    const Outcome first = runCli({QStringLiteral("import"), before.file});
    QVERIFY2(first.exitCode == 0, qPrintable(first.output));

    const Outcome killed = runCli({QStringLiteral("import"), after.file, QStringLiteral("--overwrite")}, step);
    if (!killed.killed) {
        // One of the two ways of putting the pictures in place is the file system's.
        if (step == QLatin1String("import: pictures exchanged") || step == QLatin1String("import: pictures placed"))
            QSKIP("this file system takes the other way of placing the pictures");
        QFAIL(qPrintable(QStringLiteral("the import was not killed at \"%1\": %2").arg(step, killed.output)));
    }

    if (then == QLatin1String("repair")) {
        const Outcome repair = runCli({QStringLiteral("doctor"), QStringLiteral("--repair")});
        QVERIFY2(repair.exitCode == 0 || repair.exitCode == 1, qPrintable(repair.output));
        const Outcome check = runCli({QStringLiteral("doctor")});
        QVERIFY2(check.exitCode == 0, qPrintable(repair.output + check.output));
        const QStringList found = problems(committed ? after : before);
        QVERIFY2(found.isEmpty(), qPrintable(describe(found, repair.output)));
    } else {
        const Outcome again = runCli({QStringLiteral("import"), after.file, QStringLiteral("--overwrite")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.output));
        const QStringList found = problems(after);
        QVERIFY2(found.isEmpty(), qPrintable(describe(found, again.output)));
    }
}

// An import killed inside its swap (the new pictures in place, the old ones under a hidden name,
// the new copy under another name), a copy and a folder no row names and a staging leftover; the
// repair is killed at each of its steps and run again: the same end as a repair never killed.
void TestKillAtStep::repairKilledAtAStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("committed"); // the import was killed after its commit
    for (const char *step : {"recovery: pictures put back", "recovery: new pictures set aside", "recovery: copy put back",
                             "recovery: new copy removed", "doctor: leftover removed", "doctor: note written",
                             "doctor: kept aside", "doctor: note written#2", "doctor: kept aside#2", "doctor: before commit"})
        QTest::newRow(step) << QString::fromLatin1(step) << false;
    QTest::newRow("never killed") << QString() << false;
    QTest::newRow("after the commit, recovery: former pictures removed")
        << QStringLiteral("recovery: former pictures removed") << true;
    QTest::newRow("after the commit, never killed") << QString() << true;
}

void TestKillAtStep::repairKilledAtAStep()
{
    QFETCH(QString, step);
    QFETCH(bool, committed);
    const TwoVersions library(QStringLiteral("exam-new.axo"));
    const Version &before = library.before;
    const Version &after = library.after;
    QCOMPARE(runCli({QStringLiteral("import"), before.file}).exitCode, 0);
    Outcome killed = runCli({QStringLiteral("import"), after.file, QStringLiteral("--overwrite")},
                            committed ? QStringLiteral("import: committed") : QStringLiteral("import: former pictures set aside"));
    if (!killed.killed)
        killed = runCli({QStringLiteral("import"), after.file, QStringLiteral("--overwrite")},
                        QStringLiteral("import: pictures placed"));
    QVERIFY2(killed.killed, qPrintable(killed.output));
    const QString strayCopy = QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral("stray.axo"));
    TestFiles::write(strayCopy, "stray copy");
    TestFiles::write(QDir(FileHelper::AxoImgsFilePath()).filePath(QStringLiteral("u-gone/q1.jpg")), "stray picture");
    TestFiles::write(QDir(FileHelper::AxoImgsFilePath())
                         .filePath(QStringLiteral(".staging-%1-left/q1.jpg")
                                       .arg(QString::fromLatin1(QCryptographicHash::hash("u-other", QCryptographicHash::Md5).toHex()))),
                     "half");

    if (!step.isEmpty()) {
        const Outcome interrupted = runCli({QStringLiteral("doctor"), QStringLiteral("--repair")}, step);
        if (!interrupted.killed && step == QLatin1String("recovery: new pictures set aside"))
            QSKIP("this file system exchanges the folders in one step");
        QVERIFY2(interrupted.killed, qPrintable(QStringLiteral("not killed at \"%1\": %2").arg(step, interrupted.output)));
    }
    const Outcome repair = runCli({QStringLiteral("doctor"), QStringLiteral("--repair")});
    // The interrupted repair may have done everything already.
    QVERIFY2(repair.exitCode == (step.isEmpty() ? 1 : repair.exitCode) && repair.exitCode != 2 && !repair.killed,
             qPrintable(repair.output));
    const Outcome check = runCli({QStringLiteral("doctor")});
    QVERIFY2(check.exitCode == 0, qPrintable(repair.output + check.output));
    const QStringList found = problems(committed ? after : before);
    QVERIFY2(found.isEmpty(), qPrintable(describe(found, repair.output)));
    // What no row names is kept, once.
    int strays = 0;
    QDirIterator lost(LibraryDoctor::lostAndFoundDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (lost.hasNext()) {
        const QByteArray bytes = TestFiles::read(lost.next());
        strays += bytes == "stray copy" || bytes == "stray picture";
    }
    QCOMPARE(strays, 2);
}

// A swap interrupted without a note (as an import of an earlier version left it): the former
// copy and pictures wait under ".old-" names, the new ones are in place. A repair killed after
// putting the pictures back finishes the copy when run again, and deletes neither.
void TestKillAtStep::repairOfAnUnnotedSwapKilledBetweenItsSteps()
{
    const TwoVersions library(QStringLiteral("exam.axo"));
    const Version &before = library.before;
    const Version &after = library.after;
    QCOMPARE(runCli({QStringLiteral("import"), before.file}).exitCode, 0);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString copy = QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral("exam.axo"));
    const QString pictures = QDir(FileHelper::AxoImgsFilePath()).filePath(code);
    QVERIFY(QFile::rename(copy, QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral(".old-%1-a1.part").arg(digest))));
    QVERIFY(QDir().rename(pictures, QDir(FileHelper::AxoImgsFilePath()).filePath(QStringLiteral(".old-%1-b2").arg(digest))));
    TestFiles::write(copy, after.text);
    for (auto picture = after.pictures.cbegin(); picture != after.pictures.cend(); ++picture)
        TestFiles::write(QDir(pictures).filePath(picture.key()), picture.value());

    const Outcome interrupted =
        runCli({QStringLiteral("doctor"), QStringLiteral("--repair")}, QStringLiteral("doctor: former pictures put back"));
    QVERIFY2(interrupted.killed, qPrintable(interrupted.output));
    const Outcome repair = runCli({QStringLiteral("doctor"), QStringLiteral("--repair")});
    QVERIFY2(repair.output.contains(QStringLiteral("put back the copy of before an import")), qPrintable(repair.output));
    const Outcome check = runCli({QStringLiteral("doctor")});
    QVERIFY2(check.exitCode == 0, qPrintable(repair.output + check.output));
    const QStringList found = problems(before);
    QVERIFY2(found.isEmpty(), qPrintable(describe(found, repair.output)));
}

QTEST_GUILESS_MAIN(TestKillAtStep)
#include "tst_killatstep.moc"
