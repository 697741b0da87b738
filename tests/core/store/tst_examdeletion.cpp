// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/ExamDeletionPolicy.h"
#include "core/store/ExamLock.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"
#include "core/common/SyncWait.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <QtTest>

namespace {

// Checks deleteExamWithStrategyC from end to end: which rows and files go, which stay, and what
// the result or the error reports. Tests build a library with importExam and addRun, run the
// deletion with SyncWait::wait, and then compare the row counts and the files on disk. Two lists
// in the result matter throughout: leftAlone names paths the deletion refuses to touch, leftBehind
// those it tried to remove and could not. Tests that change permissions or files beneath the
// database call DbHelper::reset(), because an open connection would otherwise outlive the change.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An imported exam as the import leaves it: its row, its stored copy and its images.
ExamList importExam(const QString &uniqueCode, const QString &fileName)
{
    ExamList record;
    record.exam_uniquecode = uniqueCode;
    record.exam_code = QStringLiteral("AZ-900");
    record.exam_title = QStringLiteral("Azure Fundamentals");
    record.exam_filename = QDir(FileHelper::AxoFilePath()).filePath(fileName);
    // The optional is dereferenced without a check, so callers have to pass a unique code that
    // yields an image directory, such as u1.
    record.exam_imagepath = *FileHelper::examImageDirectory(uniqueCode);
    record.exam_length = 2;
    writeFile(*record.exam_filename, "QUJD");
    writeFile(*record.exam_imagepath + QStringLiteral("/q1.jpg"));
    // Lies in a subdirectory, so the image directory disappears only if it is removed recursively.
    writeFile(*record.exam_imagepath + QStringLiteral("/sub/q2.png.jpg"));
    record.id = DbHelper::instance().insertExam(record);
    return record;
}

// Adds a run that has only what the deletion works with: the code that ties it to the exam and its
// state.
void addRun(const QString &uniqueCode, qint64 notFinish)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.not_finish = notFinish;
    DbHelper::instance().insertExamHistory(run);
}

// Goes through the ordinary query, so it also opens the library if it is closed. Some tests below
// depend on that after a reset.
qsizetype examCount()
{
    return DbHelper::instance().queryAllExams().size();
}

qsizetype runCount()
{
    return DbHelper::instance().queryAllExamsHistory().size();
}

} // namespace

// Each test has its own library, so the same code u1 and file name az900.axo can be used
// throughout.
class TestExamDeletion : public QObject
{
    Q_OBJECT

private slots:
    void planTakesRecordedValues()
    {
        ExamList record;
        // A record with no fields set gives a plan with nothing in it, which is what makes
        // emptyRecordDoesNothing harmless.
        QCOMPARE(buildExamDeletionPlan(record), ExamDeletionPlan());
        record.exam_uniquecode = QStringLiteral("u");
        record.exam_filename = QStringLiteral("/a/f.axo");
        record.exam_imagepath = QStringLiteral("/a/imgs/u");
        // The plan takes the paths as recorded, even though /a lies in no library. Whether a path
        // may be deleted is decided later, when the plan is carried out.
        QCOMPARE(buildExamDeletionPlan(record),
                 (ExamDeletionPlan{QStringLiteral("u"), QStringLiteral("/a/f.axo"), QStringLiteral("/a/imgs/u")}));
    }

    void removesRowsRunsCopyAndImages()
    {
        TestEnvironment env;
        const ExamList doomed = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        const ExamList kept = importExam(QStringLiteral("u2"), QStringLiteral("other.axo"));
        addRun(QStringLiteral("u1"), 1);
        // One paused and one done run for u1: both have to go, so two history rows are expected.
        // The run of u2 shows that the deletion keeps to one exam.
        addRun(QStringLiteral("u1"), 0);
        addRun(QStringLiteral("u2"), 0);

        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(doomed));
        QCOMPARE(result.examRows, 1);
        QCOMPARE(result.historyRows, 2);
        QVERIFY(result.examFileDeleted);
        QVERIFY(result.imageDirectoryDeleted);
        QVERIFY(result.leftAlone.isEmpty());
        QVERIFY(!QFileInfo::exists(*doomed.exam_filename));
        QVERIFY(!QFileInfo::exists(*doomed.exam_imagepath));

        QCOMPARE(examCount(), 1);
        QCOMPARE(runCount(), 1);
        QVERIFY(QFileInfo::exists(*kept.exam_filename));
        QVERIFY(QFileInfo::exists(*kept.exam_imagepath + QStringLiteral("/q1.jpg")));
    }

    // The data directory was copied elsewhere: the rows still name the former place, and the
    // deletion removes the files of the library in use, never those of the former one.
    void inACopiedLibraryTheCopysFilesGo()
    {
        TestEnvironment env;
        const ExamList doomed = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        // The database is closed before the tree is copied, so that the copy is taken from a file
        // nobody is writing to.
        DbHelper::reset();
        const QString elsewhere = env.path(QStringLiteral("elsewhere"));
        QVERIFY(TestFiles::copyTree(env.dataDirectory(), elsewhere));
        env.setVariable("QUIZMERE_DATA_DIR", elsewhere);
        // The variable alone does not move a library that is already open. After this reset the
        // next query opens the one in the new place.
        DbHelper::reset();
        const std::optional<ExamList> row = DbHelper::instance().queryExamByUniqueCode(QStringLiteral("u1"));
        QVERIFY(row);
        // The copied row still holds the old absolute path. Taken literally, it would lead the
        // deletion to the former library's files.
        QCOMPARE(*row->exam_filename, *doomed.exam_filename);

        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(*row));
        QVERIFY(result.examFileDeleted);
        QVERIFY(result.imageDirectoryDeleted);
        QVERIFY(result.leftAlone.isEmpty());
        QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/axodata/az900.axo")));
        QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/axodata/imgs/u1")));
        QVERIFY(QFileInfo::exists(*doomed.exam_filename));
        QVERIFY(QFileInfo::exists(*doomed.exam_imagepath + QStringLiteral("/q1.jpg")));
    }

    void copyRemovedByHandIsNoError()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        QVERIFY(QFile::remove(*record.exam_filename));
        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(record));
        // The flag says whether this call deleted the file, so it is false for one that was
        // already gone. The images and the row are removed all the same.
        QVERIFY(!result.examFileDeleted);
        QVERIFY(result.imageDirectoryDeleted);
        QCOMPARE(examCount(), 0);
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
    }

    void withoutUniqueCodeTablesAreUntouched()
    {
        TestEnvironment env;
        ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        addRun(QStringLiteral("u1"), 0);
        ExamList withoutCode = record;
        // Without a code there is nothing to select rows by, so both tables keep theirs. The two
        // paths are still set and are acted on, which is why the files disappear while the row
        // stays.
        withoutCode.exam_uniquecode = std::nullopt;
        // GCC 12 at -O2 takes the copy of the empty optional into the coroutine frame for a read
        // of uninitialised bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        SyncWait::wait(deleteExamWithStrategyC(std::move(withoutCode)));
#pragma GCC diagnostic pop
        QCOMPARE(examCount(), 1);
        QCOMPARE(runCount(), 1);
        QVERIFY(!QFileInfo::exists(*record.exam_filename));
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
    }

    void emptyRecordDoesNothing()
    {
        TestEnvironment env;
        importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        // Neither a code nor paths are set, so there is nothing to do, and that is no error. The
        // imported exam is there to show that an unset code does not match other rows.
        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(ExamList()));
        QCOMPARE(result.examRows, 0);
        QVERIFY(!result.examFileDeleted && !result.imageDirectoryDeleted);
        QCOMPARE(examCount(), 1);
    }

    void directoryInPlaceOfTheCopyIsLeftBehind()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        addRun(QStringLiteral("u1"), 1);
        QVERIFY(QFile::remove(*record.exam_filename));
        // Creates a directory with the name of the stored copy and a file inside it. Removing a
        // single file fails on it, and the deletion must not switch to removing a tree.
        writeFile(*record.exam_filename + QStringLiteral("/blocker"));

        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(record));
        QCOMPARE(result.examRows, 1);
        QCOMPARE(result.historyRows, 1);
        QVERIFY(!result.examFileDeleted);
        QVERIFY(result.imageDirectoryDeleted);
        QCOMPARE(result.leftBehind.size(), 1);
        // An entry is the path, a colon and the reason. Unlike a refused image directory in the
        // next test, this failure does not keep the rows from being deleted.
        QVERIFY2(result.leftBehind.first().startsWith(*record.exam_filename + QStringLiteral(": ")),
                 qPrintable(result.leftBehind.first()));
        QVERIFY(QFileInfo::exists(*record.exam_filename + QStringLiteral("/blocker")));
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
        QCOMPARE(examCount(), 0);
    }

    void failedImageRemovalKeepsTheExamReachable()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        addRun(QStringLiteral("u1"), 0);
        // Everything may be changed by the unprivileged user except the image directory.
        const QString locks = QFileInfo(ExamLock::lockFilePath(QStringLiteral("u1"))).absolutePath();
        // The lock directory is made and opened up beforehand. Otherwise the unprivileged user
        // could already fail at taking the lock, and the test would not reach the images.
        QVERIFY(QDir().mkpath(locks));
        Unprivileged::openUp(*record.exam_imagepath);
        Unprivileged::setMode(locks, 0777);
        // The directory of the stored copies is writable, but the one holding the image
        // directories is not opened up here. Renaming an entry needs write permission on its
        // parent, so the image directory cannot even be moved aside.
        Unprivileged::setMode(FileHelper::AxoFilePath(), 0777);
        {
            Unprivileged user;
            try {
                SyncWait::wait(deleteExamWithStrategyC(record));
                QFAIL("the image directory was deleted");
            } catch (const StoreError &error) {
                QVERIFY2(error.message().contains(*record.exam_imagepath), qPrintable(error.message()));
                QVERIFY2(error.message().contains(QStringLiteral("Permission denied")), qPrintable(error.message()));
            }
        }
        // The exam is still listed with its runs; deleting it again removes the rest.
        QCOMPARE(examCount(), 1);
        QCOMPARE(runCount(), 1);
        QVERIFY(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/q1.jpg")));
        // The same record works for the second attempt because the first left the row, the run and
        // the images in place.
        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(record));
        QCOMPARE(result.examRows, 1);
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
        QVERIFY(!QFileInfo::exists(*record.exam_filename));
        QCOMPARE(runCount(), 0);
    }

    // The rows are gone once the files are hidden: what cannot be removed then is named and
    // removed when the library is opened next.
    void imagesThatCannotBeRemovedAreRemovedOnTheNextOpening()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        const QString locks = QFileInfo(ExamLock::lockFilePath(QStringLiteral("u1"))).absolutePath();
        QVERIFY(QDir().mkpath(locks));
        // The image directory may be renamed, but not emptied, by the unprivileged user.
        Unprivileged::openUp(*record.exam_imagepath);
        Unprivileged::setMode(locks, 0777);
        Unprivileged::setMode(FileHelper::AxoFilePath(), 0777);
        // This is the difference from the test before: write permission on the parent allows the
        // image directory to be renamed, while its own permissions still prevent the files in it
        // from being deleted.
        Unprivileged::setMode(FileHelper::AxoImgsFilePath(), 0777);
        ExamDeletionResult result;
        {
            Unprivileged user;
            result = SyncWait::wait(deleteExamWithStrategyC(record));
            // Closes the library opened by the unprivileged user. The next opening then happens
            // outside the block, with the rights needed to finish the removal.
            DbHelper::reset();
        }
        QCOMPARE(result.examRows, 1);
        QVERIFY(result.examFileDeleted);
        QVERIFY(!result.imageDirectoryDeleted);
        QCOMPARE(result.leftBehind.size(), 1);
        QVERIFY2(result.leftBehind.first().startsWith(*record.exam_imagepath + QStringLiteral(": ")), qPrintable(result.leftBehind.first()));
        QVERIFY2(result.leftBehind.first().contains(QStringLiteral("Permission denied")), qPrintable(result.leftBehind.first()));
        // The directory is gone from its own name although its removal failed, because it had been
        // renamed first.
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
        // This count also reopens the library, and the opening clears away what was left hidden.
        // It therefore has to come before the directory is searched.
        QCOMPARE(examCount(), 0);
        // The names begin with a dot, so without QDir::Hidden the list would be empty even if a
        // directory were still there.
        const QStringList hidden = QDir(FileHelper::AxoImgsFilePath()).entryList({QStringLiteral(".removing-*")}, QDir::Dirs | QDir::Hidden);
        QVERIFY(hidden.isEmpty());
    }

    void readOnlyLibraryChangesNothing()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        // The import left the library open for writing. It has to be opened again under the new
        // mode to be found read-only.
        DbHelper::reset();
        const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
        Unprivileged::openUp(databases);
        Unprivileged::setMode(databases, 0555);
        {
            Unprivileged user;
            // Reading still works, so the error below comes from the attempt to change the library
            // and not from opening it.
            QCOMPARE(examCount(), 1);
            try {
                SyncWait::wait(deleteExamWithStrategyC(record));
                QFAIL("a read-only library was changed");
            } catch (const StoreError &error) {
                QVERIFY2(error.message().startsWith(QStringLiteral("the library is read-only: ")), qPrintable(error.message()));
            }
            DbHelper::reset();
        }
        Unprivileged::setMode(databases, 0755);
        QCOMPARE(examCount(), 1);
        QVERIFY(QFileInfo::exists(*record.exam_filename));
        QVERIFY(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/q1.jpg")));
    }

    void deletionWaitsForAnImportOfTheSameExam()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        // Stands in for an import in progress. Nobody else holds the lock, so a waiting time of
        // zero is enough to get it.
        std::unique_ptr<ExamLock> lock =
            SyncWait::wait(ExamLock::acquire(QStringLiteral("u1"), std::chrono::milliseconds(0)));
        // A QCoro task starts running as soon as it is called and goes on until it first has to
        // wait, here for the lock.
        QCoro::Task<ExamDeletionResult> deletion = deleteExamWithStrategyC(record);
        // Keeps the event loop running for 300 ms. A deletion that did not wait for the lock would
        // have the chance to finish in that time, and the two checks below would notice.
        QTest::qWait(300);
        QCOMPARE(examCount(), 1);
        QVERIFY(QFileInfo::exists(*record.exam_filename));
        lock.reset();
        // The task can be moved but not copied. With the lock released it runs to its end and
        // deletes the row as usual.
        QCOMPARE(SyncWait::wait(std::move(deletion)).examRows, 1);
        QCOMPARE(examCount(), 0);
    }

    void databaseFailureLeavesFiles()
    {
        TestEnvironment env;
        const ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        DbHelper::reset();
        QVERIFY(QFile::remove(DbHelper::databasePath()));
        // With the connection closed, the database is replaced by a file SQLite cannot read. The
        // deletion has to fail before it touches the files, since their row could not be removed
        // along with them.
        writeFile(DbHelper::databasePath(), QByteArray("not a database").repeated(100));

        QVERIFY_THROWS_EXCEPTION(StoreError, SyncWait::wait(deleteExamWithStrategyC(record)));
        QVERIFY(QFileInfo::exists(*record.exam_filename));
        QVERIFY(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/q1.jpg")));
    }

    void pathsOutsideTheRootsAreLeftAlone_data()
    {
        QTest::addColumn<QString>("examFile");
        QTest::addColumn<QString>("imageDirectory");
        QTest::newRow("elsewhere") << "outside/precious.axo" << "outside/photos";
        // Both paths begin with a permitted root but leave it again: the first ends up as
        // data/precious.axo, the second as data/photos. Comparing only the beginning of the text
        // would let them through.
        QTest::newRow("climbing out") << "data/axodata/../precious.axo" << "data/axodata/imgs/../../photos";
        // Deleting a root would take the copies or images of every exam with it.
        QTest::newRow("the roots themselves") << "data/axodata" << "data/axodata/imgs";
        // Inside the roots but not directly below them, where the import puts an exam's file and
        // image directory.
        QTest::newRow("deeper") << "data/axodata/imgs/u1/precious.axo" << "data/axodata/imgs/u1/photos";
    }

    void pathsOutsideTheRootsAreLeftAlone()
    {
        QFETCH(QString, examFile);
        QFETCH(QString, imageDirectory);
        TestEnvironment env;
        ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        record.exam_filename = env.path(examFile);
        record.exam_imagepath = env.path(imageDirectory);
        // The row says so too (edited by hand, or from another data directory).
        DbHelper::instance().deleteExam(QStringLiteral("u1"));
        QVERIFY(DbHelper::instance().insertExam(record) > 0);
        // For the row with the roots themselves this path is an existing directory, which cannot
        // be opened as a file and needs no content.
        if (!QFileInfo(*record.exam_filename).isDir())
            writeFile(*record.exam_filename);
        writeFile(*record.exam_imagepath + QStringLiteral("/keep.jpg"));

        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(record));
        // The exam still leaves the list. Paths that may not be deleted are reported and do not
        // stop the deletion.
        QCOMPARE(result.examRows, 1);
        QCOMPARE(result.leftAlone, (QStringList{*record.exam_filename, *record.exam_imagepath}));
        QVERIFY(QFileInfo::exists(*record.exam_filename));
        QVERIFY(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/keep.jpg")));
    }

    void linkedImageDirectoryIsNotFollowed()
    {
        TestEnvironment env;
        ExamList record = importExam(QStringLiteral("u1"), QStringLiteral("az900.axo"));
        const QString outside = env.path(QStringLiteral("outside"));
        writeFile(outside + QStringLiteral("/keep.jpg"));
        // The real directory has to make room, because a link cannot be created over an existing
        // entry.
        QVERIFY(QDir(*record.exam_imagepath).removeRecursively());
        QVERIFY(QFile::link(outside, *record.exam_imagepath));

        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(record));
        // The link has exactly the expected path, so a check of the path alone would accept it.
        // Emptying it would delete the files in the directory it points to.
        QCOMPARE(result.leftAlone, QStringList{*record.exam_imagepath});
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.jpg")));
    }
};

QTEST_GUILESS_MAIN(TestExamDeletion)
#include "tst_examdeletion.moc"
