// SPDX-License-Identifier: GPL-3.0-or-later
// Real quizmere-cli processes on a real data directory, killed with SIGKILL at moments spread
// over their whole run; after each kill the library must be whole: the old state or the new.
// Covered: an import with --overwrite (the whole import, the swap of the files and the rows
// included), a deletion (checked after the next command has opened the library, which finishes
// what a killed deletion left) and the saves of a run. Every moment comes from a printed seed, so a failure can be replayed:
//   QUIZMERE_KILL_SEED=<seed> QUIZMERE_KILL_MOMENTS=<n> tst_killatanymoment
// QUIZMERE_KILL_MOMENTS (default 50) sets the moments per operation; a manual run may take
// hundreds.

#include "AxoTestFiles.h"
#include "ImportTestServer.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/DbHelper.h"
#include "core/store/FileHelper.h"
#include "support/ExamBuilder.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDirIterator>
#include <QtTest>

#include <csignal>

namespace {

const QString code = QStringLiteral("u-kill");
constexpr int pictureCount = 200;

int momentsPerOperation()
{
    bool ok = false;
    const int moments = qEnvironmentVariableIntValue("QUIZMERE_KILL_MOMENTS", &ok);
    return ok && moments > 0 ? moments : 50;
}

quint64 seed()
{
    bool ok = false;
    const quint64 given = qEnvironmentVariable("QUIZMERE_KILL_SEED").toULongLong(&ok);
    return ok ? given : QRandomGenerator::system()->generate64();
}

// One version of the exam: its pictures carry the version in their names and bytes.
struct Version
{
    QString title;
    QString file;
    QByteArray text;
    QMap<QString, QByteArray> pictures; // relative path in the image directory -> bytes
};

Version makeVersion(ImportTestServer &server, const QString &dir, const QString &name, int seedBase)
{
    Version version;
    version.title = name;
    QStringList images;
    for (int i = 0; i < pictureCount; ++i) {
        const QString image = QStringLiteral("%1/p%2").arg(name).arg(i, 3, 10, QLatin1Char('0'));
        images << image;
        const QByteArray bytes = AxoTestFiles::picture(seedBase + i, 4096);
        server.putImage(code, image + QStringLiteral(".jpg"), bytes);
        version.pictures.insert(image + QStringLiteral(".jpg"), bytes);
    }
    version.text = AxoTestFiles::axoText(AxoTestFiles::examJson(code, images, name));
    // Both versions have the same file name, as a new edition of one exam file would.
    version.file = AxoTestFiles::write(QDir(dir).filePath(name + QStringLiteral("/exam.axo")), version.text);
    return version;
}

std::unique_ptr<QProcess> startCli(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(QUIZMERE_CLI), arguments);
    process->waitForStarted();
    return process;
}

// Runs to the end; true on exit status 0.
bool runCli(const QStringList &arguments, QString *output = nullptr)
{
    auto process = startCli(arguments);
    const bool finished = process->waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(process->readAll());
    return finished && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

// Kills the process after `afterMs`, or lets it end first; true when it was killed.
bool killAfter(QProcess &process, int afterMs)
{
    if (process.waitForFinished(afterMs))
        return false;
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(30000);
    return true;
}

// Kills the process once a file named prefix* appears in examRoot (the import's swap sets the
// former copy aside under ".old-", a deletion hides the copy under ".removing-") and `afterUs`
// microseconds more have passed; true when it was killed before it ended.
bool killOnceNamed(QProcess &process, const QString &examRoot, const QString &prefix, int afterUs)
{
    const QDir root(examRoot);
    QElapsedTimer timer;
    timer.start();
    while (!process.waitForFinished(0) && process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
        const QStringList entries = root.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
        if (!entries.isEmpty()) {
            QElapsedTimer extra;
            extra.start();
            while (extra.nsecsElapsed() < qint64(afterUs) * 1000) {
            }
            ::kill(pid_t(process.processId()), SIGKILL);
            process.waitForFinished(30000);
            return true;
        }
    }
    process.waitForFinished(30000);
    return false;
}

// The moments of one operation: half spread evenly over its run, half near its end, where the
// files are swapped and the rows written.
QList<int> moments(QRandomGenerator &random, int count, qint64 runMs)
{
    QList<int> list;
    const int span = int(qMax<qint64>(runMs, 20));
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            list << int(random.bounded(span));
        else
            list << int(span * 7 / 10 + random.bounded(qMax(1, span * 4 / 10)));
    }
    return list;
}

// A connection of this test to the database file, apart from the program's.
class Library
{
public:
    Library()
        : m_name(QStringLiteral("kill-check-%1").arg(++s_counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(DbHelper::databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
    }
    ~Library()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    QList<QStringList> rows(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        QList<QStringList> result;
        if (!query.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            return {{QStringLiteral("query failed")}};
        }
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            result << row;
        }
        return result;
    }

private:
    QString m_name;
    static inline int s_counter = 0;
};

QMap<QString, QByteArray> filesBelow(const QString &directory)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(directory).relativeFilePath(path), file.readAll());
    }
    return files;
}

// Non-hidden entries of the two roots that no row names, and rows whose files are missing.
QStringList orphans(const Library &library)
{
    QStringList problems;
    QSet<QString> copies;
    QSet<QString> folders;
    for (const QStringList &row : library.rows(QStringLiteral("SELECT exam_filename, exam_imagepath FROM exam_list"))) {
        copies.insert(QDir::cleanPath(row.value(0)));
        folders.insert(QDir::cleanPath(row.value(1)));
        if (!QFileInfo(row.value(0)).isFile())
            problems << QStringLiteral("row without its copy: ") + row.value(0);
        if (!QFileInfo(row.value(1)).isDir())
            problems << QStringLiteral("row without its pictures: ") + row.value(1);
    }
    const QDir examRoot(FileHelper::AxoFilePath());
    for (const QString &name : examRoot.entryList(QDir::Files)) {
        if (!copies.contains(QDir::cleanPath(examRoot.filePath(name))))
            problems << QStringLiteral("copy without its row: ") + name;
    }
    const QDir imageRoot(FileHelper::AxoImgsFilePath());
    for (const QString &name : imageRoot.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!folders.contains(QDir::cleanPath(imageRoot.filePath(name))))
            problems << QStringLiteral("picture folder without its row: ") + name;
    }
    return problems;
}

// Which version the exam's row, copy and pictures are: each must be one of the two, whole.
// Gives the problems found, and sets `state` to the version of the row (or "gone").
QStringList examState(const Library &library, const QList<const Version *> &versions, QString &state)
{
    QStringList problems;
    const auto integrity = library.rows(QStringLiteral("PRAGMA integrity_check"));
    if (integrity != QList<QStringList>{{QStringLiteral("ok")}})
        problems << QStringLiteral("integrity check: ") + integrity.value(0).value(0);
    const auto rows = library.rows(QStringLiteral("SELECT exam_filename, exam_imagepath, full_exam FROM exam_list"
                                                  " WHERE exam_uniquecode = 'u-kill'"));
    if (rows.isEmpty()) {
        state = QStringLiteral("gone");
        if (QFileInfo::exists(*FileHelper::examImageDirectory(code)))
            problems << QStringLiteral("gone, but its pictures are there");
        problems << orphans(library);
        return problems;
    }
    if (rows.size() != 1)
        problems << QStringLiteral("listed %1 times").arg(rows.size());
    const QStringList &row = rows.first();
    const Version *rowVersion = nullptr;
    for (const Version *version : versions) {
        if (row.value(2).toUtf8() == version->text)
            rowVersion = version;
    }
    if (!rowVersion)
        problems << QStringLiteral("the row's stored exam is neither version");
    state = rowVersion ? rowVersion->title : QStringLiteral("?");

    QFile copy(row.value(0));
    if (!copy.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("the row's copy is missing: ") + row.value(0);
    } else {
        const QByteArray bytes = copy.readAll();
        bool known = false;
        for (const Version *version : versions)
            known = known || bytes == version->text;
        if (!known)
            problems << QStringLiteral("the copy is neither version (%1 bytes)").arg(bytes.size());
        try {
            EncryptUtils::initAes(AppSettings::current().examKey);
            AxoHandle::jsonDecode(EncryptUtils::currentCipher(), QString::fromUtf8(bytes));
        } catch (const std::exception &error) {
            problems << QStringLiteral("the copy does not decode: ") + QString::fromUtf8(error.what());
        }
    }
    const QMap<QString, QByteArray> pictures = filesBelow(row.value(1));
    bool wholeSet = false;
    for (const Version *version : versions)
        wholeSet = wholeSet || pictures == version->pictures;
    if (!wholeSet)
        problems << QStringLiteral("the pictures are no whole set (%1 files)").arg(pictures.size());
    problems << orphans(library);
    return problems;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Copies the directory `from` with everything in it to `to`, which must not exist.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            writeBytes(target, readBytes(path)); // QFile::copy would wait for the disk at each file
    }
}

// Hidden entries of a deletion and journal rows that the opening of the library left.
QStringList unfinishedRemovals(const Library &library)
{
    QStringList problems;
    for (const QString &root : {FileHelper::AxoFilePath(), FileHelper::AxoImgsFilePath()}) {
        for (const QString &name : QDir(root).entryList({QStringLiteral(".removing-*")}, QDir::AllEntries | QDir::Hidden))
            problems << QStringLiteral("left hidden: ") + name;
    }
    if (!library.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'pending_removals'")).isEmpty()) {
        const auto rows = library.rows(QStringLiteral("SELECT path FROM pending_removals"));
        for (const QStringList &row : rows)
            problems << QStringLiteral("journal row left: ") + row.value(0);
    }
    return problems;
}

QString describe(const QStringList &problems, quint64 seed, int moment, int afterMs, const QString &output)
{
    return QStringLiteral("seed %1, moment %2 (%3 ms): %4\n%5")
        .arg(seed)
        .arg(moment)
        .arg(afterMs)
        .arg(problems.join(QLatin1String("; ")), output.right(2000));
}

} // namespace

class TestKillAtAnyMoment : public QObject
{
    Q_OBJECT

private slots:
    void importOverwrite();
    void deleteExam();
    void saveRun();

private:
    qsizetype m_savedRuns = 0;
    qint64 m_completedSaves = 0;
};

void TestKillAtAnyMoment::importOverwrite()
{
    TestEnvironment env;
    ImportTestServer server(env);
    const QString sources = QDir::cleanPath(env.dataDirectory() + QStringLiteral("/../sources"));
    const Version first = makeVersion(server, sources, QStringLiteral("old"), 1000);
    const Version second = makeVersion(server, sources, QStringLiteral("new"), 5000);
    const QList<const Version *> versions{&first, &second};

    QString output;
    QVERIFY2(runCli({QStringLiteral("import"), first.file}, &output), qPrintable(output));
    QElapsedTimer timer;
    timer.start();
    QVERIFY2(runCli({QStringLiteral("import"), second.file, QStringLiteral("--overwrite")}, &output), qPrintable(output));
    const qint64 runMs = timer.elapsed();

    const quint64 used = seed();
    qInfo("import --overwrite: seed %llu, %d moments over %lld ms", used, momentsPerOperation(), runMs);
    QRandomGenerator random(used);
    const QList<int> plan = moments(random, momentsPerOperation(), runMs);
    QString state = second.title;
    int killed = 0;
    for (int i = 0; i < plan.size(); ++i) {
        const Version &target = state == first.title ? second : first;
        auto process = startCli({QStringLiteral("import"), target.file, QStringLiteral("--overwrite")});
        // Every fourth moment is taken inside the swap, a few microseconds after it began.
        if (i % 4 == 3)
            killed += killOnceNamed(*process, FileHelper::AxoFilePath(), QStringLiteral(".old-"), plan[i] % 500);
        else
            killed += killAfter(*process, plan[i]);
        const QString processOutput = QString::fromUtf8(process->readAll());
        {
            Library library;
            const QStringList problems = examState(library, versions, state);
            QVERIFY2(problems.isEmpty(), qPrintable(describe(problems, used, i, plan[i], processOutput)));
        }
        // The next import succeeds and leaves the version it imported.
        const Version &next = state == first.title ? second : first;
        QVERIFY2(runCli({QStringLiteral("import"), next.file, QStringLiteral("--overwrite")}, &output),
                 qPrintable(describe({QStringLiteral("the next import failed")}, used, i, plan[i], output)));
        Library library;
        const QStringList problems = examState(library, versions, state);
        QVERIFY2(problems.isEmpty() && state == next.title,
                 qPrintable(describe(problems + QStringList{state}, used, i, plan[i], output)));
    }
    qInfo("import --overwrite: %d of %d processes killed before they ended", killed, int(plan.size()));
}

// A deletion killed at any moment: once the next command has opened the library, the exam is
// listed with all its files or gone with all of them, and nothing of the deletion is left.
void TestKillAtAnyMoment::deleteExam()
{
    TestEnvironment env;
    ImportTestServer server(env);
    const QString sources = QDir::cleanPath(env.dataDirectory() + QStringLiteral("/../sources"));
    const Version version = makeVersion(server, sources, QStringLiteral("old"), 1000);
    QString output;
    QVERIFY2(runCli({QStringLiteral("import"), version.file}, &output), qPrintable(output));
    // Each moment starts from this library.
    const QString library = env.dataDirectory();
    const QString saved = QDir::cleanPath(library + QStringLiteral("/../saved-library"));
    copyTree(library, saved);
    const auto restore = [&] {
        QDir(library).removeRecursively();
        copyTree(saved, library);
    };
    const QStringList deletion{QStringLiteral("delete"), code, QStringLiteral("--yes")};
    const QStringList nextCommand{QStringLiteral("exams")};

    QElapsedTimer timer;
    timer.start();
    QVERIFY2(runCli(deletion, &output), qPrintable(output));
    const qint64 runMs = timer.elapsed();

    const quint64 used = seed();
    qInfo("delete: seed %llu, %d moments over %lld ms", used, momentsPerOperation(), runMs);
    QRandomGenerator random(used);
    const QList<int> plan = moments(random, momentsPerOperation(), runMs);
    int killed = 0;
    int listed = 0;
    for (int i = 0; i < plan.size(); ++i) {
        restore();
        auto process = startCli(deletion);
        // Every fourth moment is taken while the files are hidden, right after the first one was.
        if (i % 4 == 3)
            killed += killOnceNamed(*process, FileHelper::AxoFilePath(), QStringLiteral(".removing-"), plan[i] % 500);
        else
            killed += killAfter(*process, plan[i]);
        const QString processOutput = QString::fromUtf8(process->readAll());
        QVERIFY2(runCli(nextCommand, &output),
                 qPrintable(describe({QStringLiteral("the next command failed")}, used, i, plan[i], output)));
        Library check;
        QString state;
        const QStringList problems = examState(check, {&version}, state) + unfinishedRemovals(check);
        QVERIFY2(problems.isEmpty(), qPrintable(describe(problems, used, i, plan[i], processOutput)));
        listed += state != QLatin1String("gone");
    }
    qInfo("delete: %d of %d processes killed before they ended, %d left the exam listed", killed, int(plan.size()), listed);
}

// The runner's saves, by a helper that saves one run again and again: after a kill the run's
// row is the state of the last completed save or of the one under way, and decodes.
void TestKillAtAnyMoment::saveRun()
{
    TestEnvironment env;
    constexpr int questionCount = 40;
    Exam exam = ExamBuilder::answerable(questionCount, QStringLiteral("u-save"));
    exam.ExamCode = QStringLiteral("SV-1");
    RunSteps::importRow(exam);
    DbHelper::reset();

    const quint64 used = seed();
    qInfo("save: seed %llu, %d moments", used, momentsPerOperation());
    QRandomGenerator random(used);
    for (int i = 0; i < momentsPerOperation(); ++i) {
        const int afterMs = int(random.bounded(500));
        QProcess process;
        process.start(QStringLiteral(QUIZMERE_SAVE_LOOP), {});
        QVERIFY(process.waitForStarted());
        killAfter(process, afterMs);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const QStringList saved = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qint64 completed = saved.isEmpty() ? 0 : saved.last().section(QLatin1Char(' '), 1).toLongLong();

        Library library;
        QStringList problems;
        if (library.rows(QStringLiteral("PRAGMA integrity_check")) != QList<QStringList>{{QStringLiteral("ok")}})
            problems << QStringLiteral("the database fails its integrity check");
        // Each process started a run of its own: the newest row is this one's.
        const auto rows = library.rows(QStringLiteral("SELECT id, elapsed_sec, not_finish, full_exam FROM exam_history"
                                                      " WHERE exam_uniquecode = 'u-save' ORDER BY id"));
        const qsizetype before = i == 0 ? 0 : m_savedRuns;
        if (rows.size() < before || rows.size() > before + 1)
            problems << QStringLiteral("%1 rows after %2").arg(rows.size()).arg(before);
        if (rows.size() == before && completed > 0)
            problems << QStringLiteral("%1 saves completed, no row").arg(completed);
        m_savedRuns = rows.size();
        for (const QStringList &row : rows) {
            try {
                EncryptUtils::initAes(AppSettings::current().examKey);
                const Exam stored = AxoHandle::jsonDecode(EncryptUtils::currentCipher(), row.value(3));
                qsizetype answered = 0;
                for (const QuestionPtr &question : stored.Questions)
                    answered += question->selectedOption.has_value();
                const qint64 elapsed = row.value(1).toLongLong();
                if (answered != qMin<qint64>(elapsed, questionCount) || row.value(2) != QLatin1String("1"))
                    problems << QStringLiteral("row %1 mixes states: %2 s, %3 answered").arg(row.value(0)).arg(elapsed).arg(answered);
            } catch (const std::exception &error) {
                problems << QStringLiteral("row %1 does not decode: %2").arg(row.value(0), QString::fromUtf8(error.what()));
            }
        }
        if (rows.size() > before) {
            const qint64 elapsed = rows.last().value(1).toLongLong();
            if (elapsed != completed && elapsed != completed + 1)
                problems << QStringLiteral("the row holds save %1 after %2 completed").arg(elapsed).arg(completed);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(describe(problems, used, i, afterMs, output)));
        m_completedSaves += completed;
    }
    qInfo("save: %lld saves completed in all", static_cast<long long>(m_completedSaves));
}

QTEST_GUILESS_MAIN(TestKillAtAnyMoment)
#include "tst_killatanymoment.moc"
