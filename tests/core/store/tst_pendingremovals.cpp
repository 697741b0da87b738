// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/ExamList.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/PendingRemovals.h"
#include "core/common/SyncWait.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Checks that a deletion cut short is finished or undone when the library is next opened.
// PendingRemovals::hide moves an exam's files to hidden paths and journals them in
// pending_removals, DbHelper::deleteExam then removes the rows, and reopen plays the part of the
// next process. Whether the exam's rows are still there decides if the files return or go for
// good. The tests keep this order: environment, import, hide, delete rows, reopen.
const QString code = QStringLiteral("u1");

void writeFile(const QString &path)
{
    // Opening a file for writing does not create its directories, so they are made first.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// An imported exam's row, stored copy and images.
ExamList importExam()
{
    ExamList record;
    record.exam_uniquecode = code;
    record.exam_code = QStringLiteral("AZ-900");
    record.exam_filename = QDir(FileHelper::AxoFilePath()).filePath(QStringLiteral("az900.axo"));
    // The dereference relies on the code being an acceptable directory name; a refused code would
    // give an empty optional.
    record.exam_imagepath = *FileHelper::examImageDirectory(code);
    writeFile(*record.exam_filename);
    writeFile(*record.exam_imagepath + QStringLiteral("/q1.jpg"));
    // A file one level down shows whether the whole image tree is moved and not just its top
    // level.
    writeFile(*record.exam_imagepath + QStringLiteral("/sub/q2.jpg"));
    record.id = DbHelper::instance().insertExam(record);
    return record;
}

// A failed query gives -1, which cannot be mistaken for the 0 of an empty journal.
qsizetype journalRows()
{
    QSqlQuery query(DbHelper::instance().database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM pending_removals")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// Closes the library and opens it again, as the next process would.
void reopen()
{
    DbHelper::reset();
    // The library opens on demand, and leftovers are dealt with on opening, so it is opened here
    // and not at some later query.
    DbHelper::instance().database();
}

} // namespace

class TestPendingRemovals : public QObject
{
    Q_OBJECT

private slots:
    // A deletion killed after hiding the files: before its rows went they come back, after that
    // they are removed.
    void openingFinishesWhatAKilledDeletionLeft_data()
    {
        QTest::addColumn<bool>("rowsRemoved");
        QTest::newRow("killed before the rows went") << false;
        QTest::newRow("killed after the rows went") << true;
    }

    void openingFinishesWhatAKilledDeletionLeft()
    {
        QFETCH(bool, rowsRemoved);
        TestEnvironment env;
        const ExamList record = importExam();
        const QList<PendingRemovals::Entry> entries =
            PendingRemovals::hide(code, {*record.exam_filename, *record.exam_imagepath});
        QCOMPARE(entries.size(), 2);
        QVERIFY(!QFileInfo::exists(*record.exam_imagepath));
        // Entries follow the order of the paths passed in, so the last one is the image directory.
        QVERIFY(QFileInfo::exists(entries.last().hidden + QStringLiteral("/sub/q2.jpg")));
        // Stopping before or after this call is the whole difference between the two rows of the
        // table.
        if (rowsRemoved)
            DbHelper::instance().deleteExam(code);

        reopen();
        QCOMPARE(journalRows(), 0);
        // The hidden names have to vanish in both cases, either renamed back or deleted.
        for (const PendingRemovals::Entry &entry : entries)
            QVERIFY2(!QFileInfo::exists(entry.hidden), qPrintable(entry.hidden));
        QCOMPARE(QFileInfo::exists(*record.exam_filename), !rowsRemoved);
        QCOMPARE(QFileInfo::exists(*record.exam_imagepath + QStringLiteral("/sub/q2.jpg")), !rowsRemoved);
        QCOMPARE(DbHelper::instance().queryAllExams().size(), rowsRemoved ? 0 : 1);
    }

    // A journal row is outside input to the next process: a path that is not an entry of the
    // exam root or the image root is never touched.
    void pathsOutsideTheRootsAreRefused_data()
    {
        QTest::addColumn<QString>("hidden");
        QTest::newRow("elsewhere") << "outside/.removing-x";
        // The two ".." steps lead from imgs up to data, so the path starts like one in the image
        // root but ends outside it.
        QTest::newRow("climbing out") << "data/axodata/imgs/../../.removing-x";
        // The name has the hidden prefix, but it sits one level below the image root.
        QTest::newRow("deeper") << "data/axodata/imgs/keep/.removing-x";
        // This is a direct entry of the image root, yet it lacks the .removing- prefix.
        QTest::newRow("not hidden") << "data/axodata/imgs/keep";
    }

    void pathsOutsideTheRootsAreRefused()
    {
        QFETCH(QString, hidden);
        TestEnvironment env;
        const ExamList record = importExam();
        const QList<PendingRemovals::Entry> entries = PendingRemovals::hide(code, {*record.exam_filename});
        // With the exam's rows gone, opening would delete the hidden path, so a wrongly accepted
        // path would cost precious.jpg.
        DbHelper::instance().deleteExam(code);
        const QString target = env.path(hidden);
        writeFile(target + QStringLiteral("/precious.jpg"));
        QSqlQuery query(DbHelper::instance().database());
        // Only one path was hidden, so the update needs no WHERE clause.
        QVERIFY(query.prepare(QStringLiteral("UPDATE pending_removals SET hidden_path = ?")));
        query.addBindValue(target);
        QVERIFY(query.exec());

        // The expected message has to be announced before reopen; if it does not appear, the test
        // fails.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^pending removals: refused .*")));
        reopen();
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/precious.jpg")));
        // The refused row is dropped as well, so it does not come up again at the next opening.
        QCOMPARE(journalRows(), 0);
    }

    // Another process's deletion holds the exam's lock: its rows are its own to finish.
    void aDeletionUnderWayIsLeftAlone()
    {
        TestEnvironment env;
        const ExamList record = importExam();
        const QList<PendingRemovals::Entry> entries = PendingRemovals::hide(code, {*record.exam_imagepath});
        DbHelper::instance().deleteExam(code);
        {
            // Nobody else holds the lock, so a wait of zero is enough. It is held to the end of
            // the block, across the reopening.
            std::unique_ptr<ExamLock> lock = SyncWait::wait(ExamLock::acquire(code, std::chrono::milliseconds(0)));
            reopen();
            QCOMPARE(journalRows(), 1);
            QVERIFY(QFileInfo::exists(entries.first().hidden + QStringLiteral("/q1.jpg")));
        }
        // With the lock released, the same opening now completes the removal.
        reopen();
        QCOMPARE(journalRows(), 0);
        QVERIFY(!QFileInfo::exists(entries.first().hidden));
    }

    void readOnlyLibraryIsOpenedAsItIs()
    {
        TestEnvironment env;
        const ExamList record = importExam();
        const QList<PendingRemovals::Entry> entries = PendingRemovals::hide(code, {*record.exam_imagepath});
        DbHelper::instance().deleteExam(code);
        // The library is closed before the permissions change, so that the next opening meets the
        // read-only directory.
        DbHelper::reset();
        const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
        Unprivileged::openUp(databases);
        Unprivileged::openUp(entries.first().hidden);
        Unprivileged::setMode(databases, 0555);
        {
            Unprivileged user;
            QVERIFY(DbHelper::instance().isReadOnly());
            // The exam's rows were deleted earlier; the query shows that reading still works while
            // the hidden images stay put.
            QCOMPARE(DbHelper::instance().queryAllExams().size(), 0);
            QVERIFY(QFileInfo::exists(entries.first().hidden + QStringLiteral("/q1.jpg")));
            // The read-only connection is closed before the directory becomes writable again.
            DbHelper::reset();
        }
        Unprivileged::setMode(databases, 0755);
        reopen();
        QCOMPARE(journalRows(), 0);
        QVERIFY(!QFileInfo::exists(entries.first().hidden));
    }
};

QTEST_GUILESS_MAIN(TestPendingRemovals)
#include "tst_pendingremovals.moc"
