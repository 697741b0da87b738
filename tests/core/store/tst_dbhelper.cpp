// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/ExamRepository.h"
#include "core/store/ListingQueries.h"
#include "core/store/StoreError.h"
#include "core/common/SyncWait.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Exercises the exam store against a real SQLite file, partly through DbHelper directly and partly
// through ExamRepository, whose asynchronous calls are run to their end with SyncWait::wait. Each
// test builds its own TestEnvironment first, so the database path resolves inside that environment
// and the store starts without rows. DbHelper opens the database lazily, and DbHelper::reset()
// makes the next call go through the opening again, which is how the tests play a second program
// start. Log lines are checked through a message handler that appends to one list shared by the
// whole process, so two captures must not overlap.
QStringList capturedLines;

// Qt takes a plain function pointer here, which cannot carry an object, so the text goes to the
// global list. The message type is dropped: a warning lands in the list just like a debug line,
// and an unexpected one breaks the exact comparisons below.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLines.append(message);
}

// Collects the debug lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // Emptied before the handler is installed, so lines left by an earlier capture are not
        // counted for this one.
        capturedLines.clear();
        // Qt returns the handler that was active before. It is kept so that the destructor can put
        // it back; until then it receives nothing.
        m_previous = qInstallMessageHandler(captureMessage);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // Returns a copy, so a list already taken does not change when further messages arrive.
    QStringList lines() const { return capturedLines; }

private:
    QtMessageHandler m_previous;
};

// Builds a complete exam without an id, which the database assigns on insertion. Only the unique
// code and the title vary, so two records with the same code differ in nothing but the title, and
// a test can tell which of them was stored.
ExamList exam(const QString &uniqueCode, const QString &title = QStringLiteral("Title"))
{
    ExamList record;
    record.exam_uniquecode = uniqueCode;
    record.exam_code = QStringLiteral("AZ-900");
    record.exam_version = QStringLiteral("1.0");
    record.exam_title = title;
    record.exam_filename = QStringLiteral("/data/axodata/az900.axo");
    record.exam_imagepath = QStringLiteral("/data/axodata/imgs/") + uniqueCode;
    record.full_exam = QStringLiteral("QUJD");
    // This number does not fit in 32 bits. A step that narrowed it to int would show up in
    // repositoryRoundTrip, which compares the whole record.
    record.exam_import_date = 1709629620123;
    record.exam_length = 40;
    return record;
}

// Builds a run without an id, so insertExamHistory adds a row instead of updating one. A notFinish
// of 1 puts the run in the paused lists, 0 in the done lists.
ExamHistory run(const QString &uniqueCode, qint64 notFinish)
{
    ExamHistory record;
    record.exam_uniquecode = uniqueCode;
    record.exam_code = QStringLiteral("AZ-900");
    record.not_finish = notFinish;
    record.exam_count = 40;
    record.incorrect_count = 7;
    return record;
}

// Runs raw SQL on the store's own connection, for rows and tables that the record types cannot
// express. On a failed statement QVERIFY2 marks the test as failed but returns only from this
// helper, so the calling test goes on.
void exec(const QString &sql)
{
    QSqlQuery query(DbHelper::instance().database());
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
}

// Reduces records to their ids, in list order, so that one comparison checks both the selection
// and the sorting. A record without an id becomes -1, which matches no expected id, instead of
// being skipped unnoticed.
template<typename Record>
QList<qint64> ids(const QList<Record> &records)
{
    QList<qint64> result;
    for (const Record &record : records)
        result.append(record.id.value_or(-1));
    return result;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparisons are
// only telling when the expected bytes are not empty, as they are in the callers.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot without that ending, which then runs once per row and so gets a fresh TestEnvironment
// every time.
class TestDbHelper : public QObject
{
    Q_OBJECT

private slots:
    void firstOpeningCopiesSeedAndLogsSteps()
    {
        TestEnvironment env;
        const QString path = DbHelper::databasePath();
        QCOMPARE(path, QDir(env.dataDirectory()).filePath(QStringLiteral("databases/axosimulator.db")));
        {
            // The block ends this capture, and puts the former handler back, before the second one
            // below clears the same list.
            LogCapture log;
            // The query is what triggers the opening. The first six expected lines come from
            // copying the seed and the seventh from the query; the count of 0 shows that the seed
            // has the exam table but no exams in it.
            QCOMPARE(DbHelper::instance().queryAllExams().size(), 0);
            QCOMPARE(log.lines(), (QStringList{QStringLiteral("_initDatabase"), path, QStringLiteral("exists = false"),
                                               QStringLiteral("create  ") + path, QStringLiteral("load  assets/db"),
                                               QStringLiteral("copy  db"), QStringLiteral("QueryAllExams : 0")}));
        }
        QVERIFY(QFileInfo(path).isFile());

        // A later start finds the file and copies nothing.
        DbHelper::reset();
        LogCapture log;
        // Opens the database without querying it, so the expected list holds the opening lines
        // alone.
        DbHelper::instance().database();
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("_initDatabase"), path, QStringLiteral("exists = true")}));
    }

    void databaseDoesNotDependOnWorkingDirectory()
    {
        TestEnvironment env;
        const QString before = QDir::currentPath();
        // A path built from the working directory would now come out under another directory than
        // the one asked for after the change back.
        QVERIFY(QDir::setCurrent(env.root()));
        const QString path = DbHelper::databasePath();
        // Restored before the comparison, because a failing check returns from the test at once
        // and the later tests would then run in the wrong directory.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(path, DbHelper::databasePath());
        QVERIFY(path.startsWith(env.dataDirectory()));
    }

    void existingDatabaseIsKept()
    {
        TestEnvironment env;
        QVERIFY(DbHelper::instance().insertExam(exam(QStringLiteral("kept"))) > 0);
        // Drops the open database so that the next query goes through the opening again. If the
        // seed were copied over the existing file, the list would come back empty.
        DbHelper::reset();
        const QList<ExamList> rows = DbHelper::instance().queryAllExams();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().exam_uniquecode, std::optional<QString>(QStringLiteral("kept")));
    }

    void foreignFileFailsAndIsLeftAlone()
    {
        TestEnvironment env;
        const QString path = DbHelper::databasePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // 23 bytes repeated 200 times give 4600 bytes. The content must not be empty, since SQLite
        // takes an empty file for a valid database without tables and the test would then meet a
        // different failure.
        const QByteArray foreign = QByteArray("this is not a database\n").repeated(200);
        {
            // The block closes the file, which writes out its buffer, before the store looks at
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, DbHelper::instance().queryAllExams());
        // A failed opening must not fall back to copying the seed over a file that belongs to
        // something else.
        QCOMPARE(fileBytes(path), foreign);
        // Each operation tries the whole opening again.
        QVERIFY_THROWS_EXCEPTION(StoreError, DbHelper::instance().queryAllExamsHistory());
        // With the file out of the way the same process can open the library, this time from the
        // seed: the two earlier failures are not remembered.
        QVERIFY(QFile::remove(path));
        QCOMPARE(DbHelper::instance().queryAllExamsHistory().size(), 0);
    }

    void databaseWithoutTablesFails()
    {
        TestEnvironment env;
        const QString path = DbHelper::databasePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            // A second, named connection writes a genuine SQLite file that merely holds the wrong
            // table, so opening it as a database succeeds and the check of the tables has to catch
            // it.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery query(other);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE something (x INTEGER)")));
            other.close();
        }
        // Qt wants every QSqlDatabase and QSqlQuery of a connection gone before the connection is
        // removed, otherwise it warns that it is still in use. That is why both live in the block
        // above.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        try {
            DbHelper::instance().queryAllExams();
            QFAIL("no error");
        } catch (const StoreError &error) {
            // The message has to name the absent table, which tells this case apart from a file
            // that is no database at all.
            QVERIFY2(error.message().contains(QStringLiteral("no table exam_list")), qPrintable(error.message()));
        }
    }

    void uncreatableDatabaseDirectoryFails()
    {
        TestEnvironment env;
        // A file where the directory belongs: the directory cannot be made, whoever runs this.
        const QString blocker = QFileInfo(DbHelper::databasePath()).absolutePath();
        // The data directory has to exist first, otherwise the blocking file inside it could not
        // be created.
        QVERIFY(QDir().mkpath(env.dataDirectory()));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep");
        }
        LogCapture log;
        QVERIFY_THROWS_EXCEPTION(StoreError, DbHelper::instance().database());
        QVERIFY(log.lines().contains(QStringLiteral("create database directory failed: cannot create directory ") + blocker));
        // The opening has to stop at the directory step and not go on to copy the seed.
        QVERIFY(!log.lines().contains(QStringLiteral("copy  db")));
        QCOMPARE(fileBytes(blocker), QByteArray("keep"));
    }

    void insertExamRefusesExactDuplicate()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        const qint64 id = db.insertExam(exam(QStringLiteral("AB")));
        QVERIFY(id > 0);
        // A return of 0 means that nothing was inserted. The title checked below is still the
        // first one, so the second call did not overwrite the row either.
        QCOMPARE(db.insertExam(exam(QStringLiteral("AB"), QStringLiteral("Other title"))), 0);
        const QList<ExamList> rows = db.queryAllExams();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().exam_title, std::optional<QString>(QStringLiteral("Title")));
    }

    // Pairs of different codes that a looser comparison would take for equal. Read as GLOB
    // patterns, A*, A? and [A]B all match AB, and AB equals ab once case is ignored. The last row
    // swaps the roles, for a comparison that would use the stored value as the pattern.
    void insertExamComparesCodesExactly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("star") << "AB" << "A*";
        QTest::newRow("question mark") << "AB" << "A?";
        QTest::newRow("bracket") << "AB" << "[A]B";
        QTest::newRow("case") << "AB" << "ab";
        QTest::newRow("pattern stored") << "A*" << "AB";
    }

    void insertExamComparesCodesExactly()
    {
        QFETCH(QString, stored);
        QFETCH(QString, inserted);
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        QVERIFY(db.insertExam(exam(stored)) > 0);
        QVERIFY(db.insertExam(exam(inserted)) > 0);
        QVERIFY(db.queryExamByUniqueCode(inserted).has_value());
        // The exact match has to hold for codes with pattern characters too. As a pattern, [A]B
        // matches AB but not itself, so a pattern search would miss the row just stored and insert
        // it a second time.
        QCOMPARE(db.insertExam(exam(inserted)), 0);
        QCOMPARE(db.queryAllExams().size(), 2);
    }

    void queryExamByUniqueCode()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        db.insertExam(exam(QStringLiteral("one")));
        // Inserted second, so that a lookup which simply returned the first row would be noticed
        // by the id.
        const qint64 two = db.insertExam(exam(QStringLiteral("two")));
        const std::optional<ExamList> row = db.queryExamByUniqueCode(QStringLiteral("two"));
        QVERIFY(row);
        QCOMPARE(row->id, std::optional<qint64>(two));
        QVERIFY(!db.queryExamByUniqueCode(QStringLiteral("TWO")));
        QVERIFY(!db.queryExamByUniqueCode(QStringLiteral("t*")));
    }

    void listQueriesAreNewestFirstAndLogged()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // The ids rise in the order of insertion. The rows are A paused, B paused, A done, A
        // paused; leaving out the done run c gives the paused list d, b, a, and leaving out exam B
        // as well gives d, a.
        const qint64 a = db.insertExamHistory(run(QStringLiteral("A"), 1));
        const qint64 b = db.insertExamHistory(run(QStringLiteral("B"), 1));
        const qint64 c = db.insertExamHistory(run(QStringLiteral("A"), 0));
        const qint64 d = db.insertExamHistory(run(QStringLiteral("A"), 1));
        // The database has to be open before the capture starts, otherwise the lines of the
        // opening would stand in front of the six expected query lines.
        db.database();

        LogCapture log;
        QCOMPARE(ids(db.queryAllExamsHistory()), (QList<qint64>{d, c, b, a}));
        QCOMPARE(ids(db.queryPausedExamsHistory()), (QList<qint64>{d, b, a}));
        QCOMPARE(ids(db.queryPausedExamsHistory(QStringLiteral("A"))), (QList<qint64>{d, a}));
        QCOMPARE(ids(db.queryDoneExamsHistory()), (QList<qint64>{c}));
        // An empty result is logged as well, with a count of 0.
        QCOMPARE(ids(db.queryDoneExamsHistory(QStringLiteral("B"))), (QList<qint64>{}));
        QCOMPARE(ids(db.queryAllExams()), (QList<qint64>{}));
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("QueryAllExamsHistory : 4"),
                                           QStringLiteral("QueryPausedExamsHistory : 3"),
                                           QStringLiteral("QueryPausedExamsHistory : 2"),
                                           QStringLiteral("QueryDoneExamsHistory : 1"),
                                           QStringLiteral("QueryDoneExamsHistory : 0"),
                                           QStringLiteral("QueryAllExams : 0")}));
    }

    // Rows of both states and both exams, so each condition of the filter is needed.
    void repositoryListsFilterByStateAndExam_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("expected"); // indexes of the rows below, newest first
        QTest::newRow("paused, all exams") << true << QString() << QList<int>{4, 1, 0};
        // Without the condition on the exam this would be 4, 1, 0, and without the one on the
        // state 4, 2, 0, so dropping either is noticed.
        QTest::newRow("paused, exam A") << true << "A" << QList<int>{4, 0};
        QTest::newRow("paused, exam B") << true << "B" << QList<int>{1};
        QTest::newRow("done, all exams") << false << QString() << QList<int>{3, 2};
        QTest::newRow("done, exam A") << false << "A" << QList<int>{2};
        // No row has this code, so the filter must give an empty list and not fall back to all
        // exams.
        QTest::newRow("done, exam C") << false << "C" << QList<int>{};
    }

    void repositoryListsFilterByStateAndExam()
    {
        QFETCH(bool, paused);
        QFETCH(QString, code);
        QFETCH(QList<int>, expected);
        TestEnvironment env;
        ExamRepository &repository = ExamRepository::instance();
        const QList<QPair<QString, qint64>> rows = {{"A", 1}, {"B", 1}, {"A", 0}, {"B", 0}, {"A", 1}};
        QList<qint64> rowIds;
        for (const auto &[uniqueCode, notFinish] : rows)
            rowIds.append(SyncWait::wait(repository.insertExamHistory(run(uniqueCode, notFinish))));
        // The table holds positions in rows, because the ids are known only after insertion. They
        // are translated here, in the expected order.
        QList<qint64> wanted;
        for (const int index : expected)
            wanted.append(rowIds.at(index));
        // An empty cell in the table stands for no filter and has to become nullopt, which asks
        // for the runs of all exams.
        const std::optional<QString> filter = code.isEmpty() ? std::nullopt : std::optional(code);
        const QList<ExamHistory> found = SyncWait::wait(paused ? repository.queryPausedExamsHistory(filter)
                                                               : repository.queryDoneExamsHistory(filter));
        QCOMPARE(ids(found), wanted);
    }

    // The exam list keeps the trimmed unique code, a run the file's: they are matched without
    // the blanks around them, either way round.
    void untrimmedRunCodeIsFoundByTrimmedCode()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // The blanks are a space in front and a tab behind. SQLite's trim() with one argument
        // removes spaces only, so a comparison relying on it would miss this row.
        db.insertExamHistory(run(QStringLiteral(" AZ\t"), 1));
        // Shares the first two letters, to show that the comparison ignores surrounding blanks but
        // does not match prefixes.
        db.insertExamHistory(run(QStringLiteral("AZ-1"), 1));
        QCOMPARE(db.queryPausedExamsHistory(QStringLiteral("AZ")).size(), 1);
        QCOMPARE(db.queryPausedExamsHistory(QStringLiteral(" AZ ")).size(), 1);
        // The deletion has to match the way the queries do, otherwise a run that is listed could
        // not be deleted. The count of 1 shows that AZ-1 was not taken along.
        QCOMPARE(db.deleteExamHistory(QStringLiteral("AZ")), 1);
        QCOMPARE(db.queryPausedExamsHistory(QStringLiteral("AZ")).size(), 0);
        QCOMPARE(db.queryPausedExamsHistory(QStringLiteral("AZ-1")).size(), 1);
    }

    void insertExamHistoryInsertsOrUpdates()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // Without an id the return value is the new row's id, so it counts from 1 to 7 here.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(db.insertExamHistory(run(QStringLiteral("A"), 1)), i + 1);

        ExamHistory changed = run(QStringLiteral("A"), 0);
        // With an id set the call updates, and the return value is the number of rows changed. Row
        // 7 is chosen so that the expected 1 cannot be mistaken for the id.
        changed.id = 7;
        changed.elapsed_sec = 95;
        QCOMPARE(db.insertExamHistory(changed), 1);
        // The newest row comes first, so this is row 7. The list with copies is used because the
        // plain one leaves out fields and could not equal the whole record.
        const ExamHistory stored = db.queryAllExamsHistoryWithCopies().first();
        QCOMPARE(stored, changed);

        ExamHistory missing = run(QStringLiteral("A"), 0);
        // No row has this id. The update changes nothing, returns 0 and does not turn into an
        // insertion, so there are still seven rows.
        missing.id = 8;
        QCOMPARE(db.insertExamHistory(missing), 0);
        QCOMPARE(db.queryAllExamsHistory().size(), 7);

        // Saving the same unread record twice makes two rows: its id is not written back.
        const ExamHistory fresh = run(QStringLiteral("B"), 1);
        QCOMPARE(db.insertExamHistory(fresh), 8);
        QCOMPARE(db.insertExamHistory(fresh), 9);
    }

    void deletions()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        db.insertExam(exam(QStringLiteral("A")));
        db.insertExam(exam(QStringLiteral("B")));
        // Exam A gets one paused and one done run and B one done run. Deleting this one by id
        // leaves a single run for the deletion by code below, hence its count of 1.
        const qint64 first = db.insertExamHistory(run(QStringLiteral("A"), 1));
        db.insertExamHistory(run(QStringLiteral("A"), 0));
        db.insertExamHistory(run(QStringLiteral("B"), 0));

        QCOMPARE(db.deleteExamHistoryById(first), 1);
        // Deleting what is already gone is no error; it reports 0 rows.
        QCOMPARE(db.deleteExamHistoryById(first), 0);
        QCOMPARE(db.deleteExamHistory(QStringLiteral("A")), 1);
        QCOMPARE(db.deleteExam(QStringLiteral("A")), 1);
        QCOMPARE(db.deleteExam(QStringLiteral("A")), 0);
        QCOMPARE(db.queryAllExams().size(), 1);
        QCOMPARE(db.queryAllExamsHistory().size(), 1);
    }

    void codesAreBoundNotSpliced()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // Pasted between quotes in a WHERE clause, this text would end the string early and add a
        // condition that holds for every row, so deleteExam would remove exam A. As a bound value
        // it is just a code that no row has.
        const QString hostile = QStringLiteral("x' OR '1'='1");
        db.insertExam(exam(QStringLiteral("A")));
        QCOMPARE(db.deleteExam(hostile), 0);
        QVERIFY(db.insertExam(exam(hostile)) > 0);
        QCOMPARE(db.queryAllExams().size(), 2);
    }

    // Values that SQLite keeps in a type other than the column's. An INTEGER column converts text
    // such as '12', but it leaves 1.5 as a real number and 'forty' as text, and blobs are not
    // converted in any column.
    void unreadableRowIsLeftOutAndNamed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("literal");
        QTest::newRow("real in integer column") << "exam_history" << "elapsed_sec" << "1.5";
        QTest::newRow("blob in integer column") << "exam_history" << "not_finish" << "X'01'";
        QTest::newRow("text in integer column") << "exam_history" << "exam_count" << "'forty'";
        QTest::newRow("blob in text column") << "exam_history" << "exam_setting" << "X'7B7D'";
        QTest::newRow("real in exam length") << "exam_list" << "exam_length" << "40.5";
        QTest::newRow("blob in exam title") << "exam_list" << "exam_title" << "X'41'";
    }

    void unreadableRowIsLeftOutAndNamed()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, literal);
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // One good row goes into each table, so the bad row gets id 2 whichever table the data row
        // names. The checks below rely on that number.
        db.insertExam(exam(QStringLiteral("good")));
        db.insertExamHistory(run(QStringLiteral("good"), 0));
        // The literal becomes part of the SQL text because its notation decides the type: X'41' is
        // a blob and 1.5 a real number. Bound as a QString it would arrive as text.
        exec(QStringLiteral("INSERT INTO %1 (exam_uniquecode, %2) VALUES ('bad', %3)").arg(table, column, literal));

        LogCapture log;
        qsizetype listed = 0;
        if (table == QLatin1String("exam_list")) {
            const QList<ExamList> exams = SyncWait::wait(ExamRepository::instance().queryAllExams());
            listed = exams.size();
            QCOMPARE(exams.first().exam_uniquecode, std::optional<QString>(QStringLiteral("good")));
        } else {
            listed = SyncWait::wait(ExamRepository::instance().queryAllExamsHistory()).size();
        }
        QCOMPARE(listed, 1);
        // Describes the list query just made, so it has to be read before the next one replaces
        // it.
        const QList<UnreadableRow> unreadable = db.lastUnreadableRows();
        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(unreadable.first().table, table);
        QCOMPARE(unreadable.first().id, std::optional<qint64>(2));
        QCOMPARE(unreadable.first().uniqueCode, std::optional<QString>(QStringLiteral("bad")));
        QVERIFY2(unreadable.first().problem.contains(column), qPrintable(unreadable.first().problem));
        QVERIFY(!log.lines().filter(QStringLiteral("unreadable row left out: %1 row 2 (unique code \"bad\")").arg(table)).isEmpty());

        if (table == QLatin1String("exam_list")) {
            // The lookup of that one exam names it; what can be read of it is still found.
            try {
                SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(QStringLiteral("bad")));
                // Reached only if the lookup did not throw. A list can leave a bad row out and go
                // on, but a lookup of one exam has to say why it cannot return it.
                QFAIL("the wrong type was accepted");
            } catch (const StoreError &error) {
                QVERIFY2(error.message().contains(QStringLiteral("exam_list row 2 (unique code \"bad\")")),
                         qPrintable(error.message()));
            }
            const std::optional<ExamList> readable = db.queryReadableExamByUniqueCode(QStringLiteral("bad"));
            QVERIFY(readable);
            QCOMPARE(readable->id, std::optional<qint64>(2));
        }
    }

    // The list of all runs does not read the stored copy, so a copy of the wrong type is found
    // where whole rows are read (the command line, the doctor) and when the run is opened.
    void storedCopyOfWrongTypeIsUnreadableInWholeRows()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        db.insertExamHistory(run(QStringLiteral("good"), 0));
        // Becomes row 2 with a blob where text belongs. Only full_exam is wrong, so a query that
        // does not read this column has nothing to object to.
        exec(QStringLiteral("INSERT INTO exam_history (exam_uniquecode, full_exam) VALUES ('bad', X'41')"));

        QCOMPARE(ids(db.queryAllExamsHistory()), (QList<qint64>{2, 1}));
        // Row 2 was listed and not reported. The query with copies reads the column, leaves the
        // row out and names it.
        QVERIFY(db.lastUnreadableRows().isEmpty());
        QCOMPARE(ids(db.queryAllExamsHistoryWithCopies()), (QList<qint64>{1}));
        QCOMPARE(db.lastUnreadableRows().size(), 1);
        QCOMPARE(db.lastUnreadableRows().first().id, std::optional<qint64>(2));
        QVERIFY(db.lastUnreadableRows().first().problem.contains(QStringLiteral("full_exam")));
        QVERIFY_THROWS_EXCEPTION(StoreError, SyncWait::wait(ListingQueries::runById(2)));
    }

    void numbersInTextColumnOfWronglyDeclaredTableAreUnreadable()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        // The replacement table has the expected column names but other types. A column declared
        // NUMERIC converts text that looks like a number when it is stored, while the columns
        // without a type keep text as it is.
        exec(QStringLiteral("DROP TABLE exam_list"));
        exec(QStringLiteral("CREATE TABLE exam_list (id INTEGER PRIMARY KEY, exam_uniquecode, exam_code NUMERIC, "
                            "exam_version, exam_filename, exam_title, exam_imagepath, full_exam, exam_import_date, "
                            "exam_length)"));
        ExamList record = exam(QStringLiteral("A"));
        // The usual AZ-900 would stay text even in a NUMERIC column. 900 is stored as an integer,
        // which does not fit a field that is read as text.
        record.exam_code = QStringLiteral("900");
        // The insertion itself succeeds; the wrong type is noticed only when the row is read back.
        QVERIFY(db.insertExam(record) > 0);
        QVERIFY(SyncWait::wait(ExamRepository::instance().queryAllExams()).isEmpty());
        QCOMPARE(db.lastUnreadableRows().size(), 1);
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(QStringLiteral("A"))));
    }

    void readOnlyDirectoryStillLists()
    {
        TestEnvironment env;
        DbHelper &db = DbHelper::instance();
        QVERIFY(db.insertExam(exam(QStringLiteral("kept"))) > 0);
        db.insertExamHistory(run(QStringLiteral("kept"), 1));
        // Closes the writable database so that the next query opens it under the new directory
        // mode. The reference db is used again afterwards, so the test relies on instance()
        // remaining the same object.
        DbHelper::reset();
        const QString directory = QFileInfo(DbHelper::databasePath()).absolutePath();
        Unprivileged::openUp(directory);
        // Mode 0555 lets everyone read and enter the directory but not write to it. SQLite creates
        // its journal beside the database, so a writable database file alone is not enough for
        // changes.
        Unprivileged::setMode(directory, 0555);
        {
            // Permission bits do not hold back root, so the checks run as the unprivileged user
            // for the length of this block.
            Unprivileged user;
            QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExams()).size(), 1);
            QCOMPARE(SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory()).size(), 1);
            QVERIFY(db.isReadOnly());
            try {
                db.insertExam(exam(QStringLiteral("new")));
                QFAIL("a read-only library was changed");
            } catch (const StoreError &error) {
                QVERIFY2(error.message().startsWith(QStringLiteral("the library is read-only: ") + directory),
                         qPrintable(error.message()));
            }
            QVERIFY_THROWS_EXCEPTION(StoreError, db.deleteExamHistoryById(1));
            // Drops the read-only opening while still unprivileged, so that the queries after the
            // block open the library anew and can find it writable.
            DbHelper::reset();
        }
        Unprivileged::setMode(directory, 0755);
        QCOMPARE(db.queryAllExams().size(), 1);
        QCOMPARE(db.queryAllExamsHistory().size(), 1);
        // The state belongs to the current opening, so it is checked only after a query has
        // reopened the database.
        QVERIFY(!db.isReadOnly());
    }

    void nullAndNumericTextAreAccepted()
    {
        TestEnvironment env;
        // Three values that must not count as unreadable: a number written as text, which the
        // integer column converts to 12, a NULL, and an empty string. The last two have to stay
        // apart, as nullopt and as a set but empty text; columns not named here are NULL too.
        exec(QStringLiteral("INSERT INTO exam_history (exam_count, exam_code, exam_setting) VALUES ('12', NULL, '')"));
        const QList<ExamHistory> runs = SyncWait::wait(ExamRepository::instance().queryAllExamsHistory());
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().exam_count, std::optional<qint64>(12));
        QCOMPARE(runs.first().exam_code, std::nullopt);
        QCOMPARE(runs.first().exam_setting, std::optional<QString>(QString()));
        QCOMPARE(runs.first().elapsed_sec, std::nullopt);
    }

    void repositoryRoundTrip()
    {
        TestEnvironment env;
        ExamRepository &repository = ExamRepository::instance();
        ExamList record = exam(QStringLiteral("AZ-900-u"));
        const qint64 id = SyncWait::wait(repository.insertExam(record));
        // The insertion does not write the id back into the record, so it is filled in here for
        // the comparison of whole records.
        record.id = id;
        const std::optional<ExamList> found = SyncWait::wait(repository.queryExamByUniqueCode(QStringLiteral("AZ-900-u")));
        QCOMPARE(found, std::optional<ExamList>(record));
        QCOMPARE(SyncWait::wait(repository.queryAllExams()), QList<ExamList>{record});
        QCOMPARE(SyncWait::wait(repository.queryExamByUniqueCode(QStringLiteral("none"))), std::nullopt);

        ExamHistory full;
        full.exam_uniquecode = QStringLiteral("AZ-900-u");
        full.exam_test_uniquecode = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
        full.exam_code = QStringLiteral("AZ-900");
        full.exam_version = QStringLiteral("1.0");
        // Characters outside ASCII show whether the text keeps its encoding on the way into the
        // database and back.
        full.exam_title = QStringLiteral("Azure – Grundlagen 日本語");
        full.exam_imagepath = QStringLiteral("/data/axodata/imgs/AZ-900-u");
        full.exam_import_date = 1709629620123;
        full.exam_test_datetime = 1709629000000;
        full.elapsed_sec = 620;
        // Zeros and, further down, an empty answer text are set on purpose: they have to come back
        // as values and not as unset fields.
        full.passing_score = 0;
        full.candidate_score = 0;
        full.not_finish = 1;
        full.full_exam_is_saved = 1;
        full.full_exam = QStringLiteral("QUJD");
        full.full_exam_answer = QString();
        full.exam_filename = QStringLiteral("/data/axodata/az900.axo");
        full.incorrect_count = 3;
        full.marked_count = 0;
        full.incomplete_count = 15;
        full.test_mode = 1;
        full.test_range = QStringLiteral("0-39");
        full.exam_count = 40;
        full.exam_setting = QStringLiteral("{\"isRandom\":false}");
        full.id = SyncWait::wait(repository.insertExamHistory(full));
        QCOMPARE(SyncWait::wait(repository.queryPausedExamsHistory(QStringLiteral("AZ-900-u"))), QList<ExamHistory>{full});
        QCOMPARE(SyncWait::wait(repository.queryAllExamsHistoryWithCopies()), QList<ExamHistory>{full});
        // The list of all runs reads what a row shows, without the stored copy and the long texts.
        ExamHistory listed;
        listed.id = full.id;
        listed.exam_uniquecode = full.exam_uniquecode;
        listed.exam_code = full.exam_code;
        listed.exam_test_datetime = full.exam_test_datetime;
        listed.not_finish = full.not_finish;
        listed.exam_count = full.exam_count;
        listed.incomplete_count = full.incomplete_count;
        listed.incorrect_count = full.incorrect_count;
        listed.elapsed_sec = full.elapsed_sec;
        listed.test_mode = full.test_mode;
        listed.exam_title = full.exam_title;
        listed.exam_setting = full.exam_setting;
        // Equality of records covers this mark too. It tells a record from the short list, whose
        // missing fields were not read, from a whole record whose fields are really empty.
        listed.listedOnly = true;
        const QList<ExamHistory> listedRows = SyncWait::wait(repository.queryAllExamsHistory());
        QCOMPARE(listedRows, QList<ExamHistory>{listed});
        // A listed row written back would store its stored copy and long texts as empty: refused.
        QVERIFY_THROWS_EXCEPTION(StoreError, DbHelper::instance().updateExamHistory(listedRows.first()));
        ExamHistory asNew = listedRows.first();
        // Without an id the call would insert a new row instead of updating one. The mark was
        // copied along with the record, so this way is refused as well.
        asNew.id.reset();
        QVERIFY_THROWS_EXCEPTION(StoreError, DbHelper::instance().insertExamHistory(asNew));
        // Neither refused call changed the stored run or added a second one.
        QCOMPARE(SyncWait::wait(repository.queryAllExamsHistoryWithCopies()), QList<ExamHistory>{full});
        QCOMPARE(SyncWait::wait(repository.queryDoneExamsHistory()), QList<ExamHistory>{});
        QCOMPARE(SyncWait::wait(repository.deleteExamHistoryById(*full.id)), 1);
        QCOMPARE(SyncWait::wait(repository.deleteExam(QStringLiteral("AZ-900-u"))), 1);
    }
};

// Creates a QCoreApplication, so the asynchronous calls have an event loop without needing a
// display. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestDbHelper)
#include "tst_dbhelper.moc"
