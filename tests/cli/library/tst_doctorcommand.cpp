// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/FileExistenceCache.h"
#include "core/store/LibraryDoctor.h"
#include "core/store/LibraryPaths.h"
#include "core/store/PendingSwaps.h"
#include "core/session/ExamSessionService.h"
#include "support/CliRun.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Starts the program named by the first element with the rest as its arguments. The list must not
// be empty, because first() has no element to return then. doctor() builds such a list itself, and
// readOnlyLibraryIsRefused() passes one made by Unprivileged::command.
CliRun run(const QStringList &command)
{
    return CliRun::of(command.first(), command.mid(1));
}

// Runs the built command-line program rather than calling the doctor's classes, so a test sees
// what a user sees: exit code, output and error text. QUIZMERE_CLI has to be a string literal at
// compile time, as QStringLiteral accepts nothing else.
CliRun doctor(bool repair)
{
    QStringList command{QStringLiteral(QUIZMERE_CLI), QStringLiteral("doctor")};
    if (repair)
        command << QStringLiteral("--repair");
    return run(command);
}

// Runs one statement on this process's own database connection, to damage rows in ways the normal
// insert functions are not used for. A failing QVERIFY2 returns from this helper alone: the
// failure is recorded, but the calling test goes on.
void exec(const QString &sql)
{
    QSqlQuery query(DbHelper::instance().database());
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
}

// An exam file's text, encoded with the exam key as the import stores it.
QString examText(const QString &uniqueCode, const QString &title)
{
    // Comes before currentCipher() below, so that the text is encoded with the key from the
    // current settings.
    EncryptUtils::initAes(AppSettings::current().examKey);
    // The exam code is the same for each text made here, so two texts for one unique code differ
    // by their title: "Azure" from addExam against "Another title" or "New title" in the damages.
    Exam exam;
    exam.UniqueCode = uniqueCode;
    exam.ExamTitle = title;
    exam.ExamCode = QStringLiteral("AZ-900");
    return AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
}

// An exam as an import leaves it: row, copy with the same text, picture folder.
ExamList addExam(const QString &uniqueCode)
{
    ExamList record;
    record.exam_uniquecode = uniqueCode;
    record.exam_code = QStringLiteral("AZ-900");
    record.exam_title = QStringLiteral("Azure");
    record.exam_length = 0;
    // The encoded text is kept in the record and the file is written from that same string further
    // down. Encoding a second time is avoided, so row and copy start out identical.
    record.full_exam = examText(uniqueCode, QStringLiteral("Azure"));
    // The copy is named after the unique code, "u-good.axo" for "u-good"; the interrupted swap
    // looks for that name in lost+found later.
    record.exam_filename = QDir(FileHelper::AxoFilePath()).filePath(uniqueCode + QStringLiteral(".axo"));
    record.exam_imagepath = *FileHelper::examImageDirectory(uniqueCode);
    TestFiles::write(*record.exam_filename, record.full_exam->toUtf8());
    TestFiles::write(*record.exam_imagepath + QStringLiteral("/q1.jpg"), "old picture");
    // The row goes in last, once the record names the file and folder that now exist. The returned
    // record carries the new id as well, and the tests take the paths and the expected text from
    // it.
    record.id = DbHelper::instance().insertExam(record);
    return record;
}

// Stores an unfinished run with a text chosen by the caller, so a run can hold "garbage" while the
// exam it belongs to is intact. The picture folder is the exam's own, which makes the run a second
// row naming that path.
qint64 addRun(const QString &uniqueCode, const QString &fullExam)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.full_exam = fullExam;
    run.exam_imagepath = *FileHelper::examImageDirectory(uniqueCode);
    run.not_finish = 1;
    return DbHelper::instance().insertExamHistory(run);
}

// Builds the hidden name of something an import staged or set aside, such as
// ".old-<digest>-e5.part". The name holds a digest in place of the unique code, so it can be
// matched to an exam by digesting a known code, not by reading it. In these tests copies end in
// ".part" and picture folders do not.
QString leftoverName(const QString &kind, const QString &uniqueCode, const QString &rest)
{
    return QStringLiteral(".%1-%2-%3").arg(kind, ExamLock::digestOf(uniqueCode), rest);
}

// A finding's line: the subject, then the problem, then (repairing) what was done.
bool hasLine(const QString &output, const QString &subjectPart, const QString &problemPart, const QString &donePart = {})
{
    // The parts have to meet on one line: a subject on one finding and a problem on another do not
    // count. Their order on the line is not tested, and an empty done part is skipped, which is
    // how the check without a repair is matched.
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.contains(subjectPart) && line.contains(problemPart) && (donePart.isEmpty() || line.contains(donePart)))
            return true;
    }
    return false;
}

} // namespace

// Each test builds a small library in its own TestEnvironment, resets DbHelper, then runs the
// command-line program on it and compares exit code, output and files. The exit codes expected
// here are 0 for a consistent library, 1 when there were findings, even if the repair dealt with
// them, and 2 when the doctor could not work on the library. Whether a repair succeeded therefore
// shows in a further check, not in the repair's own exit code.
class TestDoctorCommand : public QObject
{
    Q_OBJECT

private slots:
    void consistentLibrary();
    // Qt Test pairs a slot with the one of the same name plus "_data" and calls the test once for
    // each row made there. Renaming one without the other breaks the pair.
    void damages_data();
    void damages();
    void leftoverOfARunningImportIsLeftAlone();
    void libraryElsewhere_data();
    void libraryElsewhere();
    void missingDatabase();
    void swapNotedWhileItsImportHeldTheLock();
    void readOnlyLibraryIsRefused();
};

// The repair must be as quiet as the check when nothing is wrong: same exit code, same single
// line. The output is compared whole, so an extra finding, for instance about the hidden file,
// would fail the test.
void TestDoctorCommand::consistentLibrary()
{
    TestEnvironment env;
    const ExamList exam = addExam(QStringLiteral("u-good"));
    addRun(QStringLiteral("u-good"), *exam.full_exam);
    // A hidden file that no import made is not the library's.
    TestFiles::write(QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral(".hidden-by-the-user")), "x");
    DbHelper::reset();
    for (const bool repair : {false, true}) {
        const CliRun result = doctor(repair);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("The library is consistent.\n"));
    }
}

// Each damage a killed process or a hand in the folders can leave: what the check reports, what
// the repair does, and whether the library is consistent afterwards.
void TestDoctorCommand::damages_data()
{
    // This text selects the branch in damages() and must match it exactly. A row without a branch
    // leaves the library undamaged and fails at the first exit code, which has to be 1.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("consistentAfter");
    QTest::newRow("copy missing") << "copy missing" << "exam u-good" << "is missing" << "kept, named here" << false;
    QTest::newRow("copy missing, another exam's text set aside")
        << "copy missing, other set aside" << "exam u-good" << "is missing" << "kept, named here" << false;
    QTest::newRow("copy does not decode") << "copy garbage" << "exam u-good" << "does not decode" << "kept, named here"
                                          << false;
    QTest::newRow("copy of another exam text") << "copy other" << "exam u-good" << "holds another exam text"
                                               << "kept, named here" << false;
    // The expected text runs on to "its copy", which sets this case apart from the next two, where
    // the stored exam does not decode either but the copy is of no use for restoring it.
    QTest::newRow("stored exam does not decode, its copy does") << "row garbage" << "exam u-good"
                                                                << "stored exam does not decode; its copy"
                                                                << "restored from its copy" << true;
    QTest::newRow("stored exam and copy do not decode") << "row and copy garbage" << "exam u-good"
                                                        << "stored exam does not decode" << "kept" << false;
    QTest::newRow("stored exam does not decode, its copy is another exam's")
        << "row garbage, copy of another exam" << "exam u-good" << "stored exam does not decode" << "kept" << false;
    // The parentheses tell the run's finding from one about the exam itself, whose line has "exam
    // u-good" without them.
    QTest::newRow("run does not decode") << "run garbage" << "(exam u-good)" << "stored exam does not decode" << "kept"
                                         << false;
    QTest::newRow("unreadable row") << "row unreadable" << "exam_list row" << "cannot be read" << "kept" << false;
    // "lost+found" as the done text also switches on the block in damages() that looks for the
    // moved item and its note.
    QTest::newRow("copy no row names") << "stray copy" << "stray.axo" << "a copy of an exam no row names"
                                       << "lost+found" << true;
    QTest::newRow("picture folder no row names") << "stray folder" << "u-gone" << "a picture folder no row names"
                                                 << "lost+found" << true;
    QTest::newRow("staging leftovers") << "staging" << ".staging-" << "did not finish" << "removed" << true;
    QTest::newRow("leftovers of a finished swap") << "finished swap" << ".old-" << "did not finish" << "removed" << true;
    QTest::newRow("leftovers of an exam never imported") << "unknown staging" << ".staging-" << "did not finish"
                                                         << "removed" << true;
    // The finding is the same as for a copy of another exam text. What differs is that the row's
    // own copy and pictures are still set aside, so here the repair can put them back.
    QTest::newRow("swap interrupted") << "interrupted swap" << "exam u-good" << "holds another exam text"
                                      << "put back the copy and pictures" << true;
    QTest::newRow("database fails its integrity check") << "corrupt index" << "database" << "integrity check" << "-"
                                                        << false;
}

void TestDoctorCommand::damages()
{
    QFETCH(QString, damage);
    QFETCH(QString, subject);
    QFETCH(QString, found);
    QFETCH(QString, done);
    QFETCH(bool, consistentAfter);
    TestEnvironment env;
    const ExamList exam = addExam(QStringLiteral("u-good"));
    const QString copy = *exam.exam_filename;
    const QString pictures = *exam.exam_imagepath;
    const QDir examRoot(FileHelper::AxoFilePath());
    const QDir imageRoot(FileHelper::AxoImgsFilePath());
    // The run holds the good text, so a finding about a run appears only where "run garbage" adds
    // a second one.
    addRun(QStringLiteral("u-good"), *exam.full_exam);
    QStringList keptPaths;    // must still be there after the repair
    QStringList removedPaths; // must be gone after the repair

    if (damage == QLatin1String("copy missing")) {
        QVERIFY(QFile::remove(copy));
    } else if (damage == QLatin1String("copy missing, other set aside")) {
        // A file set aside under this exam's name that is not the row's exam is not its copy:
        // it goes as a leftover, nothing takes the copy's place.
        QVERIFY(QFile::remove(copy));
        const QString setAside = examRoot.filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("g7.part")));
        TestFiles::write(setAside, examText(QStringLiteral("u-good"), QStringLiteral("Another title")).toUtf8());
        removedPaths << setAside;
    } else if (damage == QLatin1String("copy garbage")) {
        TestFiles::write(copy, "not an exam");
    } else if (damage == QLatin1String("copy other")) {
        QFile::remove(copy);
        // This text decodes and carries the right unique code; the title alone differs from the
        // row's exam. The doctor must not choose between the two, so the file has to stay.
        TestFiles::write(copy, examText(QStringLiteral("u-good"), QStringLiteral("Another title")).toUtf8());
        keptPaths << copy;
    } else if (damage == QLatin1String("row garbage")) {
        // The title column is spoilt too, so that restoring the encoded text alone is not enough:
        // the title is compared with "Azure" at the end. No WHERE is needed, as the library holds
        // a single exam.
        exec(QStringLiteral("UPDATE exam_list SET full_exam = 'garbage', exam_title = 'damaged'"));
        keptPaths << copy;
    } else if (damage == QLatin1String("row and copy garbage")) {
        exec(QStringLiteral("UPDATE exam_list SET full_exam = 'garbage'"));
        // With neither side decoding there is nothing to restore from, and the unreadable copy
        // still has to survive the repair.
        TestFiles::write(copy, "not an exam");
        keptPaths << copy;
    } else if (damage == QLatin1String("row garbage, copy of another exam")) {
        exec(QStringLiteral("UPDATE exam_list SET full_exam = 'garbage'"));
        QFile::remove(copy);
        // The copy decodes but is the exam "u-other". Decoding is thus not enough for a copy to
        // restore a row; it must be the same exam.
        TestFiles::write(copy, examText(QStringLiteral("u-other"), QStringLiteral("Other")).toUtf8());
        keptPaths << copy;
    } else if (damage == QLatin1String("run garbage")) {
        addRun(QStringLiteral("u-good"), QStringLiteral("garbage"));
    } else if (damage == QLatin1String("row unreadable")) {
        // SQLite lets a column hold a value of another type, so the word is stored where a number
        // is expected and the row can no longer be read as an exam.
        exec(QStringLiteral("UPDATE exam_list SET exam_length = 'many'"));
        keptPaths << copy << pictures; // still named by the row
    } else if (damage == QLatin1String("stray copy")) {
        TestFiles::write(examRoot.filePath(QStringLiteral("stray.axo")), "stray");
        removedPaths << examRoot.filePath(QStringLiteral("stray.axo"));
    } else if (damage == QLatin1String("stray folder")) {
        TestFiles::write(imageRoot.filePath(QStringLiteral("u-gone/q1.jpg")), "stray");
        // The folder itself is listed, not the picture in it, because it has to leave the image
        // root as a whole.
        removedPaths << imageRoot.filePath(QStringLiteral("u-gone"));
    } else if (damage == QLatin1String("staging") || damage == QLatin1String("unknown staging")) {
        // Both rows expect the same outcome: staged parts go whether their exam has a row
        // ("u-good") or was never imported ("u-new").
        const QString code = damage == QLatin1String("staging") ? QStringLiteral("u-good") : QStringLiteral("u-new");
        const QString stagedCopy = examRoot.filePath(leftoverName(QStringLiteral("staging"), code, QStringLiteral("a1.part")));
        const QString stagedPictures = imageRoot.filePath(leftoverName(QStringLiteral("staging"), code, QStringLiteral("b2")));
        TestFiles::write(stagedCopy, "half");
        TestFiles::write(stagedPictures + QStringLiteral("/q1.jpg"), "half");
        removedPaths << stagedCopy << stagedPictures;
        keptPaths << copy << pictures;
    } else if (damage == QLatin1String("finished swap")) {
        // The row's own copy and pictures are in their places here, so what is set aside is
        // surplus and can go. In the interrupted swap the names look alike, but the set-aside copy
        // is the one that matches the row.
        const QString oldCopy = examRoot.filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("c3.part")));
        const QString oldPictures = imageRoot.filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("d4")));
        TestFiles::write(oldCopy, "former");
        TestFiles::write(oldPictures + QStringLiteral("/q1.jpg"), "former");
        removedPaths << oldCopy << oldPictures;
        keptPaths << copy << pictures;
    } else if (damage == QLatin1String("interrupted swap")) {
        // Killed after both moves of the swap, before its commit: the row is the former one,
        // its copy and pictures are set aside, the new ones in their places.
        QVERIFY(QFile::rename(copy, examRoot.filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("e5.part")))));
        // Written after the rename above; the other way round the new text would overwrite the
        // former copy that the repair has to bring back.
        TestFiles::write(copy, examText(QStringLiteral("u-good"), QStringLiteral("New title")).toUtf8());
        QVERIFY(QDir().rename(pictures, imageRoot.filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("f6")))));
        TestFiles::write(pictures + QStringLiteral("/new.jpg"), "new picture");
    } else if (damage == QLatin1String("corrupt index")) {
        // An index whose entries do not match its declared column.
        exec(QStringLiteral("CREATE INDEX doctor_test ON exam_list (exam_code)"));
        exec(QStringLiteral("PRAGMA writable_schema = ON"));
        // The index was built from exam_code and holds "AZ-900", while its declaration now says
        // exam_title, which is "Azure". Entries and table disagree, which SQLite's integrity check
        // reports. Changing sqlite_master by hand needs writable_schema, so it is on just around
        // this statement.
        exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX doctor_test ON exam_list (exam_title)'"
                            " WHERE name = 'doctor_test'"));
        exec(QStringLiteral("PRAGMA writable_schema = OFF"));
    }
    // This process lets go of its database helper before the other process looks at the library;
    // the queries further down get a fresh one.
    DbHelper::reset();

    const CliRun check = doctor(false);
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(hasLine(check.out, subject, found), qPrintable(check.out + check.err));
    // The check changes nothing.
    for (const QString &path : removedPaths + keptPaths)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    // Exit code 1 is expected even where the repair mends everything, since there was something to
    // report.
    const CliRun repair = doctor(true);
    QCOMPARE(repair.exitCode, 1);
    QVERIFY2(hasLine(repair.out, subject, found, done), qPrintable(repair.out + repair.err));
    for (const QString &path : keptPaths)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // exists() follows a symbolic link and is false for one whose target is gone. The second test
    // catches such a link still lying at the path.
    for (const QString &path : removedPaths)
        QVERIFY2(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink(), qPrintable(path));

    const CliRun after = doctor(false);
    QCOMPARE(after.exitCode, consistentAfter ? 0 : 1);

    if (done == QLatin1String("lost+found")) {
        // Moved, with a note of where from.
        const QDir lostAndFound(LibraryDoctor::lostAndFoundDirectory());
        const QStringList folders = lostAndFound.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // One damage gives one folder in lost+found. Each of these rows lists a single removed
        // path, which is why first() stands for the moved item below.
        QCOMPARE(folders.size(), 1);
        const QDir folder(lostAndFound.filePath(folders.first()));
        const QString name = QFileInfo(removedPaths.first()).fileName();
        QVERIFY(QFileInfo::exists(folder.filePath(name)));
        QVERIFY(TestFiles::read(folder.filePath(QStringLiteral("NOTE.txt"))).contains(removedPaths.first().toUtf8()));
    }
    if (damage == QLatin1String("row garbage")) {
        // The row is the copy's exam again, its copy untouched.
        const std::optional<ExamList> repaired = DbHelper::instance().queryExamByUniqueCode(QStringLiteral("u-good"));
        // Guards the dereferences below: without a readable row the test ends here.
        QVERIFY(repaired);
        QCOMPARE(*repaired->full_exam, *exam.full_exam);
        QCOMPARE(*repaired->exam_title, QStringLiteral("Azure"));
        QCOMPARE(QString::fromUtf8(TestFiles::read(copy)), *exam.full_exam);
    }
    if (damage == QLatin1String("copy missing, other set aside"))
        QVERIFY(!QFileInfo::exists(copy)); // nothing put in its place
    if (damage == QLatin1String("interrupted swap")) {
        QCOMPARE(QString::fromUtf8(TestFiles::read(copy)), *exam.full_exam);
        QCOMPARE(TestFiles::read(pictures + QStringLiteral("/q1.jpg")), QByteArray("old picture"));
        // The former folder must replace the new one, not be merged with it, so the new picture
        // may not remain beside q1.jpg.
        QVERIFY(!QFileInfo::exists(pictures + QStringLiteral("/new.jpg")));
        // What the unfinished import had placed is kept in lost+found.
        const QDir lostAndFound(LibraryDoctor::lostAndFoundDirectory());
        // value(0) gives an empty name for an empty list, so a missing folder shows up as a failed
        // check below instead of an invalid access.
        const QString folder = lostAndFound.filePath(lostAndFound.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/u-good.axo")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/u-good/new.jpg")));
    }
}

// A library reached through a symbolic link is the same library; one copied or moved to another
// folder names its former place until the repair writes the new one into its rows. Nothing
// moves either way.
void TestDoctorCommand::libraryElsewhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("reached by a link") << "link";
    QTest::newRow("copied elsewhere") << "copy";
    QTest::newRow("moved elsewhere") << "move";
}

// Two exams with one run each make four rows that name paths: two exam rows and two run rows. This
// is the 4 in the expected messages.
void TestDoctorCommand::libraryElsewhere()
{
    QFETCH(QString, how);
    TestEnvironment env;
    for (const QString &code : {QStringLiteral("u-one"), QStringLiteral("u-two")}) {
        const ExamList exam = addExam(code);
        addRun(code, *exam.full_exam);
    }
    DbHelper::reset();
    const QString original = env.dataDirectory();
    const QString elsewhere = env.path(QStringLiteral("elsewhere"));
    if (how == QLatin1String("link"))
        QVERIFY(QFile::link(original, elsewhere));
    else if (how == QLatin1String("copy"))
        QVERIFY(TestFiles::copyTree(original, elsewhere));
    else
        QVERIFY(QDir().rename(original, elsewhere));
    // From here on the program is pointed at the new place while the rows still name the original
    // one. The reset that follows makes the next queries start anew with that setting.
    env.setVariable("QUIZMERE_DATA_DIR", elsewhere);
    DbHelper::reset();
    // Listed before anything runs on the new place, as the baseline for showing that no file was
    // moved, added or removed.
    const QStringList entries = TestFiles::listTree(elsewhere + QStringLiteral("/axodata"));

    // Before any repair the program opens a stored run with its pictures.
    const QList<ExamHistory> runs = DbHelper::instance().queryAllExamsHistoryWithCopies();
    QCOMPARE(runs.size(), 2);
    RunSteps::continueRun(runs.first());
    const QString pictures = ExamSessionService::instance().imageDirectory();
    // Both paths are put in comparable form first, because with a link the same folder can be
    // written through the original or through "elsewhere".
    QCOMPARE(LibraryPaths::comparable(pictures),
             LibraryPaths::comparable(QDir(elsewhere).filePath(QStringLiteral("axodata/imgs/") + *runs.first().exam_uniquecode)));
    QVERIFY(!FileExistenceCache::containedFile(pictures, QStringLiteral("q1.jpg")).isEmpty());
    DbHelper::reset();

    // The order matters: the check sees the rows as they were, the repair rewrites them, and the
    // last run sees the result. The expectations for each way of moving follow afterwards.
    const CliRun check = doctor(false);
    const CliRun repair = doctor(true);
    const CliRun after = doctor(false);
    if (how == QLatin1String("link")) {
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(repair.exitCode, 0);
        QCOMPARE(repair.out, QStringLiteral("The library is consistent.\n"));
    } else {
        QCOMPARE(check.exitCode, 1);
        // The check announces the move and the number of rows but leaves them alone, so the repair
        // right after it still finds the same 4 to update.
        QVERIFY2(check.out.contains(QStringLiteral("library moved from %1 to %2: 4 rows name the former place\n")
                                        .arg(original, elsewhere)),
                 qPrintable(check.out + check.err));
        QCOMPARE(repair.exitCode, 1);
        // Compared whole, so that the repair reports the move as its one finding and does not also
        // take the copies and pictures for missing or stray.
        QCOMPARE(repair.out, QStringLiteral("library moved from %1 to %2: 4 rows updated\n").arg(original, elsewhere));
        QCOMPARE(after.exitCode, 0);
        // The trailing slash in these tests makes the path lie inside the new folder; a sibling
        // whose name merely begins the same way would not pass.
        for (const ExamList &exam : DbHelper::instance().queryAllExams()) {
            QVERIFY(exam.exam_filename->startsWith(elsewhere + QLatin1Char('/')));
            QVERIFY(exam.exam_imagepath->startsWith(elsewhere + QLatin1Char('/')));
        }
        for (const ExamHistory &run : DbHelper::instance().queryAllExamsHistoryWithCopies())
            QVERIFY(run.exam_imagepath->startsWith(elsewhere + QLatin1Char('/')));
    }
    QCOMPARE(after.out, QStringLiteral("The library is consistent.\n"));
    // Not one file moved, and nothing went to lost+found.
    QCOMPARE(TestFiles::listTree(elsewhere + QStringLiteral("/axodata")), entries);
    QVERIFY(!QFileInfo::exists(LibraryDoctor::lostAndFoundDirectory()));
    // A copied library leaves its source behind, and the repair of the copy must not touch it.
    if (how == QLatin1String("copy"))
        QVERIFY(QFileInfo::exists(QDir(original).filePath(QStringLiteral("axodata/imgs/u-one/q1.jpg"))));
}

// Without a database there is nothing to check or repair, and none is made.
void TestDoctorCommand::missingDatabase()
{
    TestEnvironment env;
    // Leaves a copy and pictures on disk, so the doctor meets a library folder that is filled but
    // has lost its database.
    addExam(QStringLiteral("u-good"));
    DbHelper::reset();
    const QString database = DbHelper::databasePath();
    QVERIFY(QFile::remove(database));
    // Taken after the removal, so a new database, or any other file left by either run, would show
    // as a difference.
    const QStringList entries = TestFiles::listTree(env.dataDirectory());
    for (const bool repair : {false, true}) {
        const CliRun result = doctor(repair);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, QStringLiteral("quizmere-cli doctor: no database at %1\n").arg(database));
        QVERIFY(!QFileInfo::exists(database));
        QCOMPARE(TestFiles::listTree(env.dataDirectory()), entries);
    }
}

// A killed import's noted swap that the opening of the library could not finish (the exam's
// lock was taken then): the check names it, the repair puts the former pictures back.
void TestDoctorCommand::swapNotedWhileItsImportHeldTheLock()
{
    TestEnvironment env;
    const ExamList exam = addExam(QStringLiteral("u-good"));
    const QString pictures = *exam.exam_imagepath;
    const QString formerAside = QDir(FileHelper::AxoImgsFilePath()).filePath(leftoverName(QStringLiteral("old"), QStringLiteral("u-good"), QStringLiteral("h8")));
    const QString staged = QDir(FileHelper::AxoImgsFilePath()).filePath(leftoverName(QStringLiteral("staging"), QStringLiteral("u-good"), QStringLiteral("i9")));
    TestFiles::write(staged + QStringLiteral("/new.jpg"), "new picture");
    PendingSwaps::Swap swap;
    swap.uniqueCode = QStringLiteral("u-good");
    swap.imageDirectory = pictures;
    swap.stagedImages = staged;
    swap.imagesAside = formerAside;
    // Both identities are taken while the folders are still at their first paths. After the
    // renames below, the same path holds the other folder, and the note would describe the wrong
    // one.
    swap.formerImages = PendingSwaps::identity(pictures);
    swap.newImages = PendingSwaps::identity(staged);
    swap.newImportDate = 1;
    // The swap is noted before the first rename, so the note exists at whatever point the process
    // is killed.
    PendingSwaps::note(swap);
    // Killed after the folders were exchanged and the former one renamed.
    QVERIFY(QDir().rename(pictures, formerAside));
    // The former folder had to be moved away first to free this path; a folder cannot be renamed
    // onto one that has content.
    QVERIFY(QDir().rename(staged, pictures));
    DbHelper::reset();

    for (const bool repair : {false, true}) {
        // The import still holds the lock while the doctor opens the library, then lets go.
        std::unique_ptr<ExamLock> lock = SyncWait::wait(ExamLock::acquire(QStringLiteral("u-good"), std::chrono::milliseconds(0)));
        // The timer needs this thread's event loop, so the lock is released while the run below is
        // being waited for. The lambda holds a reference to the local lock, which has to outlive
        // it.
        QTimer::singleShot(1500, [&lock] { lock.reset(); });
        const CliRun result = doctor(repair);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(hasLine(result.out, QStringLiteral("exam u-good"), QStringLiteral("did not finish set its former copy and pictures aside"),
                         repair ? QStringLiteral("put back the pictures") : QString()),
                 qPrintable(result.out + result.err));
        // The check must leave the new pictures where the killed import put them; the repair, in
        // the second round, brings the former ones back. The first round therefore also leaves the
        // second its damage.
        QCOMPARE(TestFiles::read(pictures + QStringLiteral("/") + (repair ? QStringLiteral("q1.jpg") : QStringLiteral("new.jpg"))),
                 repair ? QByteArray("old picture") : QByteArray("new picture"));
    }
    QVERIFY(!QFileInfo::exists(pictures + QStringLiteral("/new.jpg")));
    // The new pictures, left under a hidden name, went with the other leftovers.
    QCOMPARE(doctor(false).exitCode, 0);
    QCOMPARE(TestFiles::read(pictures + QStringLiteral("/q1.jpg")), QByteArray("old picture"));
}

// The staged folder has the same form as in the "unknown staging" damage, which the repair
// removes. The one difference is that the lock of "u-new" is held, and it must be held until the
// repair has ended.
void TestDoctorCommand::leftoverOfARunningImportIsLeftAlone()
{
    TestEnvironment env;
    addExam(QStringLiteral("u-good"));
    const QString staged = QDir(FileHelper::AxoImgsFilePath())
                               .filePath(leftoverName(QStringLiteral("staging"), QStringLiteral("u-new"), QStringLiteral("g7")));
    TestFiles::write(staged + QStringLiteral("/q1.jpg"), "x");
    DbHelper::reset();
    // This process imports "u-new" as far as the other one can tell.
    const auto lock = SyncWait::wait(ExamLock::acquire(QStringLiteral("u-new"), std::chrono::milliseconds(0)));
    const CliRun repair = doctor(true);
    QCOMPARE(repair.exitCode, 1);
    // The leftover is reported by its full path, and it counts as a finding although nothing is
    // done about it, hence the exit code of 1.
    QVERIFY2(hasLine(repair.out, staged, QStringLiteral("running"), QStringLiteral("left alone")), qPrintable(repair.out));
    QVERIFY(QFileInfo::exists(staged + QStringLiteral("/q1.jpg")));
}

void TestDoctorCommand::readOnlyLibraryIsRefused()
{
    TestEnvironment env;
    addExam(QStringLiteral("u-good"));
    // A stray copy is something the repair would normally move to lost+found, so finding it in
    // place at the end shows that the refusal came before any change.
    TestFiles::write(QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral("stray.axo")), "x");
    DbHelper::reset();
    const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
    Unprivileged::openUp(databases);
    // 0555 allows reading and entering the folder but not creating files in it. The superuser is
    // not bound by such modes, which is why the command below goes through Unprivileged.
    Unprivileged::setMode(databases, 0555);
    const CliRun result = run(Unprivileged::command(QStringLiteral(QUIZMERE_CLI), {QStringLiteral("doctor"), QStringLiteral("--repair")}));
    // Made writable again before the comparisons: a failing one returns at once and would leave a
    // folder that cannot be cleaned up.
    Unprivileged::setMode(databases, 0755);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("the library is read-only: ") + databases), qPrintable(result.err));
    QVERIFY(QFileInfo::exists(QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral("stray.axo"))));
}

// Supplies main(), with an application object and the test run. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDoctorCommand)
#include "tst_doctorcommand.moc"
