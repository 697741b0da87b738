// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "DebugLogCapture.h"
#include "ImportTestServer.h"
#include "ScriptedHttpServer.h"
#include "SmallDisk.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include "core/common/Timestamp.h"
#include "core/importer/AxoImportService.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/common/SyncWait.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// What a test can examine after one import: the service's own answer, the progress reports in the
// order they came, and the debug lines written from just before the service was made until the
// import ended.
struct ImportRun
{
    AxoImportResult result;
    QStringList progress; // "stage completed/total fileName"
    QStringList log;
};

// Gives one report as text so that whole sequences can be compared as string lists. A report
// without a file name shows "-", as the first one of an import does: "preparing 0/0 -".
QString describe(const AxoImportProgress &progress)
{
    return QStringLiteral("%1 %2/%3 %4")
        .arg(axoImportStageName(progress.stage()))
        .arg(progress.completed())
        .arg(progress.total())
        .arg(progress.fileName().value_or(QStringLiteral("-")));
}

// Runs one import to its end and gathers what it reported on the way. Most tests go through here;
// those that need the task itself, before or beside the waiting, call the service directly.
ImportRun importFile(const QString &path, bool overwrite = false)
{
    // Stands before the service so that lines written while the service is made are collected too.
    // Captures exist one at a time, so no caller may hold one of its own around this call.
    DebugLogCapture capture;
    // Shared with the callback, which holds its own reference. The list therefore stays valid for
    // as long as some copy of the callback exists, even past this function.
    auto progress = std::make_shared<QStringList>();
    AxoImportService service;
    AxoImportResult result = SyncWait::wait(service.importAxoFileDetailed(
        path, [progress](const AxoImportProgress &report) { progress->append(describe(report)); }, overwrite));
    // The lines are taken here while the capture still lives; the result and the list are copied
    // out, so the returned value depends on nothing local.
    return ImportRun{result, *progress, capture.lines()};
}

// Asks the repository again on each call, so tests compare what the database holds and not what an
// import result claims.
QList<ExamList> storedExams()
{
    return SyncWait::wait(ExamRepository::instance().queryAllExams());
}

// Every file below directory, relative to it, sorted.
QStringList filesBelow(const QString &directory)
{
    // Only files are listed: an empty directory that was left behind does not show, so tests that
    // care about those look at the directory entries as well. Hidden files are included because
    // the import's working names begin with a dot (".staging-"). Linked directories are not
    // followed.
    QStringList files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(directory).relativeFilePath(it.next()));
    // The iterator promises no order, and callers compare with fixed lists. The order is by
    // character code, so "exam (2).axo" comes before "exam.axo", a space being smaller than a dot.
    files.sort();
    return files;
}

QString examRoot()
{
    return FileHelper::AxoFilePath();
}

// Joins the code to the image root as it is, without trimming. Callers pass the stored form: for
// an exam written with "  ABC  " that is "ABC".
QString imageDirectory(const QString &uniqueCode)
{
    return QDir(FileHelper::AxoImgsFilePath()).filePath(uniqueCode);
}

// Makes every statement of kind ("INSERT" or "DELETE") on exam_list fail inside SQLite.
void failStatementsOnExamList(const char *kind)
{
    // CREATE TRIGGER needs an existing exam_list, so the application's own database is opened
    // before the second connection touches the file.
    DbHelper::instance().database();
    // The trigger is made over a separate named connection but is stored in the database file, so
    // it also meets the statements of the application's connection. The inner block ends the query
    // and the handle before removeDatabase, which Qt requires to release a connection without a
    // warning that it is still in use.
    const QString name = QStringLiteral("import-test-trigger");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DbHelper::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Both %1 take the kind: "INSERT" gives "CREATE TRIGGER refuse_INSERT BEFORE INSERT ON
        // exam_list ...". RAISE(ABORT) undoes the statement and hands its text to the caller as
        // the error message, which is how tests recognise this cause in the log. QVERIFY2 leaves
        // by a plain return, so this helper has to return void.
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON exam_list "
                                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")
                                .arg(QString::fromLatin1(kind))),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// Every file below the exam root (copies and images) with its content, and the rows of
// exam_list: what the library holds.
struct LibraryState
{
    QList<ExamList> rows;
    // Keyed by the path relative to the exam root, which keeps the entries sorted and makes two
    // states comparable without regard to the order in which the files were found.
    QMap<QString, QByteArray> files;

    // Compares member by member, first the rows and then names and bytes of the files, so a
    // picture replaced by another of equal size already counts as a change.
    friend bool operator==(const LibraryState &, const LibraryState &) = default;
};

// Reads rows and files one after the other, so it gives a consistent picture only while no import
// is running.
LibraryState libraryState()
{
    LibraryState state;
    state.rows = SyncWait::wait(ExamRepository::instance().queryAllExams());
    for (const QString &file : filesBelow(examRoot()))
        state.files.insert(file, AxoTestFiles::read(QDir(examRoot()).filePath(file)));
    return state;
}

// Text for a failure message. It lists sizes, not contents: two states that differ only in bytes
// of equal length read the same here although the comparison tells them apart.
QString describe(const LibraryState &state)
{
    QStringList lines;
    for (const ExamList &row : state.rows)
        lines.append(QStringLiteral("row %1 %2").arg(row.exam_uniquecode.value_or(QString()), row.exam_title.value_or(QString())));
    for (auto it = state.files.cbegin(); it != state.files.cend(); ++it)
        lines.append(QStringLiteral("%1 (%2 bytes)").arg(it.key()).arg(it.value().size()));
    return lines.join(QLatin1Char('\n'));
}

// Lets comparisons of error codes print names instead of numbers. A result without a code gives
// "none", so an import that unexpectedly succeeds fails the comparison with a readable message.
QString codeName(const AxoImportResult &result)
{
    return result.errorCode ? axoImportErrorCodeName(*result.errorCode) : QStringLiteral("none");
}

} // namespace

// The data tables of the tests carry these types in their columns, which needs them known to Qt's
// meta-type system. The macro specialises a Qt template and so must stand outside any namespace of
// this file.
Q_DECLARE_METATYPE(AxoImportErrorCode)
Q_DECLARE_METATYPE(ScriptedHttpServer::Answer)

class TestAxoImportService : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
    // test: it fills the table for the slot of the same name, which then runs once per row. Each
    // test makes its own TestEnvironment, so none relies on what an earlier one stored.
    void missingSourceFile_data();
    void missingSourceFile();
    void badFilesEndInTheirErrorCode_data();
    void badFilesEndInTheirErrorCode();
    void directoriesThatCannotBeMade_data();
    void directoriesThatCannotBeMade();
    void copyNameTakenByADirectory();
    void insertThatFails();
    void importsExamWithImages();
    void examWithoutImages();
    void secondOfThreeImagesMissing();
    void serverFaults_data();
    void serverFaults();
    void downloadsReuseOneConnection();
    void duplicateWithoutOverwriteChangesNothing_data();
    void duplicateWithoutOverwriteChangesNothing();
    void overwrite_data();
    void overwrite();
    void overwriteLeavesRecordedPathsOutsideAlone();
    void sameBaseNameGetsADistinctCopy();
    void overwriteFaultsKeepTheOldExam_data();
    void overwriteFaultsKeepTheOldExam();
    void serverDownKeepsTheEarlierPictures();
    void unwritableDirectoryIsNamed_data();
    void unwritableDirectoryIsNamed();
    void twoImportsOfOneExamAtOnce();
    void imageNamesLeadingOut_data();
    void imageNamesLeadingOut();
    void linkedSubdirectoryLeadingOut();
    void imageUrl_data();
    void imageUrl();
    void firstReportBeforeAnyWait();
};

void TestAxoImportService::missingSourceFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("no file") << QStringLiteral("absent.axo");
    // The path exists here but is no file; it has to end in the same error as a path that does not
    // exist.
    QTest::newRow("a directory") << QStringLiteral("folder.axo");
}

void TestAxoImportService::missingSourceFile()
{
    QFETCH(QString, relative);
    TestEnvironment environment;
    // Made for both rows. The row "no file" asks for absent.axo and is not affected by it.
    QDir().mkpath(environment.path(QStringLiteral("folder.axo")));
    const ImportRun run = importFile(environment.path(relative));
    QCOMPARE(codeName(run.result), axoImportErrorCodeName(AxoImportErrorCode::sourceFileMissing));
    QVERIFY(!run.result.exam);
    // The import stops before parsing is reported, and the file name is still unknown to the
    // report.
    QCOMPARE(run.progress, QStringList{QStringLiteral("preparing 0/0 -")});
    // A missing source is told through the error code alone; no failure line is expected in the
    // log.
    QVERIFY(run.log.filter(QStringLiteral("import axo failed")).isEmpty());
}

// The rows follow the stages of an import: reading the text, decrypting, parsing, building the
// model, checking the unique code, copying. Each file is good up to the stage that is to fail, so
// the error code shows which stage refused it.
void TestAxoImportService::badFilesEndInTheirErrorCode_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<AxoImportErrorCode>("code");
    QTest::addColumn<QString>("logPrefix"); // empty: no log line; ending in " ": followed by the path
    QTest::addColumn<bool>("copyingReported");

    const QString read = QStringLiteral("import axo failed: read ");
    const QString decrypt = QStringLiteral("import axo failed: decrypt ");
    const QString parse = QStringLiteral("import axo failed: parse json ");
    const QString build = QStringLiteral("import axo failed: build exam model ");
    const QString copy = QStringLiteral("import axo failed: copy or build import files ");
    using Files = AxoTestFiles;

    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so the file already fails as text. The
    // length is given so that the array is exactly these three bytes.
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x41", 3) << AxoImportErrorCode::readFileFailed << read << false;
    QTest::newRow("not Base64") << QByteArray("this is not an exam") << AxoImportErrorCode::decryptFailed << decrypt << false;
    // The content is a complete exam and the text well formed; only the key differs from the one
    // the import uses, so the failure has to come from decryption.
    QTest::newRow("wrong key") << Files::axoText(Files::examJson("K1"), "0123456789abcdef")
                               << AxoImportErrorCode::decryptFailed << decrypt << false;
    // An object cut off after its first key: decryption succeeds and the JSON parser refuses the
    // rest.
    QTest::newRow("not JSON") << Files::axoText("{\"UniqueCode\": ") << AxoImportErrorCode::invalidJson << parse << false;
    // Valid JSON, but an exam must be an object. This prefix has no space at its end, so the test
    // compares the whole log line with it.
    QTest::newRow("array") << Files::axoText("[1, 2]") << AxoImportErrorCode::invalidJson
                           << QStringLiteral("import axo failed: decoded json is not an object") << false;
    // The document is an object with a usable code, yet the title is a number where text is
    // expected, so it fails only when the model is built.
    QTest::newRow("wrong field type") << Files::axoText(R"({"UniqueCode":"T1","ExamTitle":5})")
                                      << AxoImportErrorCode::parseExamFailed << build << false;
    QTest::newRow("no unique code") << Files::axoText(R"({"ExamTitle":"T"})") << AxoImportErrorCode::missingUniqueCode
                                    << QString() << false;
    // Blank counts as missing because the code is trimmed: a space, a tab and a space leave
    // nothing.
    QTest::newRow("blank unique code") << Files::axoText(Files::examJson(" \t ")) << AxoImportErrorCode::missingUniqueCode
                                       << QString() << false;
    // From here on the code is present but cannot name a directory of its own. Joined to the image
    // root, ".." would be the exam root and "." the image root itself. The refusal comes after the
    // copying stage has been reported, hence true in the last column.
    QTest::newRow("unique code ..") << Files::axoText(Files::examJson("..")) << AxoImportErrorCode::copyFileFailed << copy << true;
    QTest::newRow("unique code .") << Files::axoText(Files::examJson(".")) << AxoImportErrorCode::copyFileFailed << copy << true;
    QTest::newRow("slash in unique code") << Files::axoText(Files::examJson("a/b")) << AxoImportErrorCode::copyFileFailed
                                          << copy << true;
    // In the C++ source the backslash is doubled; the code itself is ..\b. Backslashes are refused
    // just like slashes, whatever the platform uses as its separator.
    QTest::newRow("backslash in unique code") << Files::axoText(Files::examJson("..\\b"))
                                              << AxoImportErrorCode::copyFileFailed << copy << true;
    QTest::newRow("colon in unique code") << Files::axoText(Files::examJson("c:x")) << AxoImportErrorCode::copyFileFailed
                                          << copy << true;
}

void TestAxoImportService::badFilesEndInTheirErrorCode()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(AxoImportErrorCode, code);
    QFETCH(QString, logPrefix);
    QFETCH(bool, copyingReported);
    TestEnvironment environment;
    // The source lies in a directory of its own, apart from the exam root, so the check for a
    // left-over exam.axo further down can only find a copy made by the import.
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("in/exam.axo")), fileBytes);

    const ImportRun run = importFile(source);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(code));
    QVERIFY(!run.result.exam);
    QCOMPARE(run.result.totalImageCount, 0);
    QCOMPARE(run.result.failedImageCount, 0);
    // These two reports come in every row, since even a file that cannot be read fails within the
    // parsing stage. The copying report is added only for the rows whose code is refused there.
    QStringList expected{QStringLiteral("preparing 0/0 -"), QStringLiteral("parsingExam 0/0 exam.axo")};
    if (copyingReported)
        expected.append(QStringLiteral("copyingFile 0/0 exam.axo"));
    QCOMPARE(run.progress, expected);

    const QStringList failures = run.log.filter(QStringLiteral("import axo failed"));
    // An empty prefix asks for no failure line at all; otherwise there must be exactly one, so
    // that a failure is not logged again further up.
    if (logPrefix.isEmpty()) {
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    } else {
        QCOMPARE(failures.size(), 1);
        // A prefix ending in a space is followed by the source path, " -> " and a cause that is
        // not compared, as in "import axo failed: read <path> -> <cause>". A prefix without the
        // space is the complete line.
        if (logPrefix.endsWith(QLatin1Char(' ')))
            QVERIFY2(failures.first().startsWith(logPrefix + source + QStringLiteral(" -> ")), qPrintable(failures.first()));
        else
            QCOMPARE(failures.first(), logPrefix);
    }

    // Nothing is left behind and the source is untouched.
    QCOMPARE(AxoTestFiles::read(source), fileBytes);
    QVERIFY(!QFileInfo::exists(QDir(examRoot()).filePath(QStringLiteral("exam.axo"))));
    QVERIFY(storedExams().isEmpty());
}

void TestAxoImportService::directoriesThatCannotBeMade_data()
{
    QTest::addColumn<QString>("blocked"); // a plain file put where a directory must go
    QTest::newRow("exam root") << QStringLiteral("axodata");
    // Here the exam root itself can be made, as the parent of the blocking file, and only the
    // directory below it cannot.
    QTest::newRow("image root") << QStringLiteral("axodata/imgs");
}

void TestAxoImportService::directoriesThatCannotBeMade()
{
    QFETCH(QString, blocked);
    TestEnvironment environment;
    // Written before the import, so that the service meets the plain file when it first tries to
    // make its directories.
    AxoTestFiles::write(QDir(environment.dataDirectory()).filePath(blocked), "in the way");
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("exam.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("D1")));

    const ImportRun run = importFile(source);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(AxoImportErrorCode::prepareDirectoryFailed));
    const QStringList failures = run.log.filter(QStringLiteral("import axo failed"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(QStringLiteral("import axo failed: prepare directories -> ")),
             qPrintable(failures.first()));
    // Two reports mean that the import ended before the copying stage was reported.
    QCOMPARE(run.progress.size(), 2);
    QVERIFY(storedExams().isEmpty());
}

void TestAxoImportService::copyNameTakenByADirectory()
{
    TestEnvironment environment;
    // The wanted name is held by a directory and not by a file, so looking for files alone would
    // take it as free. The import must move on to the next name, "exam (2).axo", and leave the
    // directory as it is.
    QVERIFY(QDir().mkpath(QDir(examRoot()).filePath(QStringLiteral("exam.axo/inside"))));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("exam.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("C1")));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.exam->exam_filename.value_or(QString()), QDir(examRoot()).filePath(QStringLiteral("exam (2).axo")));
    QVERIFY(QFileInfo(QDir(examRoot()).filePath(QStringLiteral("exam.axo/inside"))).isDir());
}

void TestAxoImportService::insertThatFails()
{
    TestEnvironment environment;
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("I1"), QStringLiteral("a.jpg"), AxoTestFiles::picture(1));
    // The import has to run through copying and downloading before it meets the trigger; the point
    // of the test is that this work is then taken back.
    failStatementsOnExamList("INSERT");
    const QByteArray text = AxoTestFiles::axoText(AxoTestFiles::examJson("I1", {QStringLiteral("a")}));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("exam.axo")), text);

    const ImportRun run = importFile(source);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(AxoImportErrorCode::databaseInsertFailed));
    const QStringList failures = run.log.filter(QStringLiteral("import axo failed"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(QStringLiteral("import axo failed: save exam to database ") + source + " -> "),
             qPrintable(failures.first()));
    QVERIFY(failures.first().contains(QStringLiteral("the disk is full")));
    // Nothing of the import is left: no copy, no images, no row.
    QVERIFY(filesBelow(examRoot()).isEmpty());
    // filesBelow lists files only, so an empty image directory or working directory would pass
    // unseen there. This looks at every kind of entry, hidden ones included.
    QVERIFY(QDir(FileHelper::AxoImgsFilePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(storedExams().isEmpty());
    // Shows the order of the steps: the row is inserted after the last download, and "finishing"
    // is not reported when the insert fails.
    QCOMPARE(run.progress.last(), QStringLiteral("downloadingImages 1/1 exam.axo"));
}

void TestAxoImportService::importsExamWithImages()
{
    TestEnvironment environment;
    ImportTestServer server(environment);
    // Each entry shows one rule for names and pairs with the same index in the list below: "q1"
    // gains ".jpg", "Q2.JPG" keeps its ending although it is in capitals, a backslash becomes a
    // slash, a space stays, and the empty part in "deep//er" is dropped.
    const QStringList entries{QStringLiteral("q1"), QStringLiteral("Q2.JPG"), QStringLiteral("img\\q3.jpg"),
                              QStringLiteral("my pic"), QStringLiteral("deep//er/q5.jpg")};
    const QStringList stored{QStringLiteral("q1.jpg"), QStringLiteral("Q2.JPG"), QStringLiteral("img/q3.jpg"),
                             QStringLiteral("my pic.jpg"), QStringLiteral("deep/er/q5.jpg")};
    // Seed and size differ for each picture, so a file stored under another one's name would be
    // noticed.
    for (int i = 0; i < stored.size(); ++i)
        server.putImage(QStringLiteral("ABC"), stored[i], AxoTestFiles::picture(i, 3000 + i));
    // The spaces around the code are part of the document. Rows, directory and requests are all
    // expected to use the trimmed "ABC".
    const QByteArray text = AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("  ABC  "), entries));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("in/az-900 exam.axo")), text);

    // Microseconds divided by 1000 give the milliseconds in which the import date is kept. The
    // division drops the rest at both ends, so the later check includes the bounds: an import
    // within one millisecond gives three equal numbers.
    const qint64 before = Timestamp::now().microsSinceEpoch() / 1000;
    const ImportRun run = importFile(source);
    const qint64 after = Timestamp::now().microsSinceEpoch() / 1000;

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.totalImageCount, 5);
    QCOMPARE(run.result.failedImageCount, 0);
    const ExamList &record = *run.result.exam;
    // The returned record has no id although the row was inserted; only records read from the
    // database carry one. That is why the id is cleared below before the two are compared.
    QVERIFY(!record.id);
    QCOMPARE(record.exam_uniquecode.value_or(QString()), QStringLiteral("ABC"));
    QCOMPARE(record.exam_code.value_or(QString()), QStringLiteral("PX-100"));
    QCOMPARE(record.exam_title.value_or(QString()), QStringLiteral("Practice Exam"));
    QCOMPARE(record.exam_version.value_or(QString()), QStringLiteral("1.0"));
    QCOMPARE(record.exam_filename.value_or(QString()), QDir(examRoot()).filePath(QStringLiteral("az-900 exam.axo")));
    QCOMPARE(record.exam_imagepath.value_or(QString()), imageDirectory(QStringLiteral("ABC")));
    // The row keeps the encrypted text of the file as it was read, not the decrypted document.
    QCOMPARE(record.full_exam.value_or(QString()), QString::fromUtf8(text));
    // The number of questions; the small exam document has two.
    QCOMPARE(record.exam_length.value_or(0), qint64(2));
    QVERIFY(*record.exam_import_date >= before && *record.exam_import_date <= after);

    const QList<ExamList> rows = storedExams();
    QCOMPARE(rows.size(), 1);
    ExamList row = rows.first();
    QVERIFY(row.id);
    row.id.reset();
    QVERIFY(row == record);

    QCOMPARE(AxoTestFiles::read(*record.exam_filename), text);
    QCOMPARE(AxoTestFiles::read(source), text);
    // filesBelow gives a sorted list, while the expected names stand in the order of the entries.
    QStringList sortedStored = stored;
    sortedStored.sort();
    QCOMPARE(filesBelow(*record.exam_imagepath), sortedStored);
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(AxoTestFiles::read(QDir(*record.exam_imagepath).filePath(stored[i])), AxoTestFiles::picture(i, 3000 + i));
    // The space goes over the wire as %20 but stays a space in the stored file name.
    QCOMPARE(server.requestsFor(QStringLiteral("/images/ABC/my%20pic.jpg")), 1);
    QCOMPARE(server.requestsFor(QStringLiteral("/images/ABC/img/q3.jpg")), 1);

    const QString name = QStringLiteral("az-900 exam.axo");
    // With five pictures there are six downloading reports: 0/5 at the start and one after each
    // picture. The file name in them has no directory part.
    QCOMPARE(run.progress, (QStringList{
                               QStringLiteral("preparing 0/0 -"),
                               QStringLiteral("parsingExam 0/0 ") + name,
                               QStringLiteral("copyingFile 0/0 ") + name,
                               QStringLiteral("downloadingImages 0/5 ") + name,
                               QStringLiteral("downloadingImages 1/5 ") + name,
                               QStringLiteral("downloadingImages 2/5 ") + name,
                               QStringLiteral("downloadingImages 3/5 ") + name,
                               QStringLiteral("downloadingImages 4/5 ") + name,
                               QStringLiteral("downloadingImages 5/5 ") + name,
                               QStringLiteral("finishing 5/5 ") + name,
                           }));
    QVERIFY(run.log.filter(QStringLiteral("failed")).isEmpty());
}

void TestAxoImportService::examWithoutImages()
{
    TestEnvironment environment;
    ImportTestServer server(environment);
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("plain.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("N1")));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.totalImageCount, 0);
    QCOMPARE(run.result.failedImageCount, 0);
    // Without pictures the downloading stage is left out altogether; there is not even a report of
    // 0/0.
    QCOMPARE(run.progress, (QStringList{QStringLiteral("preparing 0/0 -"), QStringLiteral("parsingExam 0/0 plain.axo"),
                                        QStringLiteral("copyingFile 0/0 plain.axo"),
                                        QStringLiteral("finishing 0/0 plain.axo")}));
    // The directory of the exam is made even if it stays empty, so the path recorded in the row
    // exists.
    QVERIFY(QFileInfo(imageDirectory(QStringLiteral("N1"))).isDir());
    QVERIFY(filesBelow(imageDirectory(QStringLiteral("N1"))).isEmpty());
}

void TestAxoImportService::secondOfThreeImagesMissing()
{
    TestEnvironment environment;
    ImportTestServer server(environment);
    // Only a and c are put on the server. The request for b.jpg is answered with 404, and the
    // import has to go on to c.
    server.putImage(QStringLiteral("M1"), QStringLiteral("a.jpg"), "first");
    server.putImage(QStringLiteral("M1"), QStringLiteral("c.jpg"), "third");
    const QString source = AxoTestFiles::write(
        environment.path(QStringLiteral("three.axo")),
        AxoTestFiles::axoText(AxoTestFiles::examJson("M1", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QVERIFY(run.result.partlyFailed());
    QCOMPARE(run.result.failedImageCount, 1);
    QCOMPARE(run.result.totalImageCount, 3);
    // The first three reports (preparing, parsing, copying) are skipped. The count rises for b as
    // well: it tells how many pictures were dealt with, not how many were stored.
    QCOMPARE(run.progress.mid(3), (QStringList{QStringLiteral("downloadingImages 0/3 three.axo"),
                                               QStringLiteral("downloadingImages 1/3 three.axo"),
                                               QStringLiteral("downloadingImages 2/3 three.axo"),
                                               QStringLiteral("downloadingImages 3/3 three.axo"),
                                               QStringLiteral("finishing 3/3 three.axo")}));
    QCOMPARE(filesBelow(imageDirectory(QStringLiteral("M1"))), (QStringList{"a.jpg", "c.jpg"}));
    QCOMPARE(run.log.filter(QStringLiteral("import image download failed: ")),
             QStringList{QStringLiteral("import image download failed: M1/b.jpg -> the server answered with status 404")});
}

// The three faults show at different moments: as a status code, as a connection closed without an
// answer, and as a body that ends before its announced length. The last one has already delivered
// bytes that must not remain as a picture.
void TestAxoImportService::serverFaults_data()
{
    QTest::addColumn<ScriptedHttpServer::Answer>("fault");
    QTest::newRow("500") << ScriptedHttpServer::Answer::serverError;
    QTest::newRow("dropped before the answer") << ScriptedHttpServer::Answer::dropBeforeAnswer;
    QTest::newRow("dropped in the body") << ScriptedHttpServer::Answer::dropInBody;
}

void TestAxoImportService::serverFaults()
{
    QFETCH(ScriptedHttpServer::Answer, fault);
    TestEnvironment environment;
    ScriptedHttpServer server;
    // The base address has a path of its own, so the scripted paths begin with /pics/. The
    // variable is set before the import because the port is known only once the server exists.
    environment.setVariable("QUIZMERE_IMAGE_URL", server.baseUrl() + QStringLiteral("pics/"));
    server.script("/pics/F1/a.jpg", ScriptedHttpServer::Answer::ok, AxoTestFiles::picture(1, 40000));
    // Of 40000 bytes the row "dropped in the body" sends about 20000 before closing, which would
    // make a believable but broken file if the length were not respected.
    server.script("/pics/F1/b.jpg", fault, AxoTestFiles::picture(2, 40000));
    server.script("/pics/F1/c.jpg", ScriptedHttpServer::Answer::ok, AxoTestFiles::picture(3, 40000));
    const QString source = AxoTestFiles::write(
        environment.path(QStringLiteral("faults.axo")),
        AxoTestFiles::axoText(AxoTestFiles::examJson("F1", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.failedImageCount, 1);
    QCOMPARE(run.result.totalImageCount, 3);
    // No partial file and no temporary file is left behind.
    QCOMPARE(filesBelow(imageDirectory(QStringLiteral("F1"))), (QStringList{"a.jpg", "c.jpg"}));
    // The picture after the fault arrives whole, so a lost connection must not spoil the downloads
    // that follow it.
    QCOMPARE(AxoTestFiles::read(QDir(imageDirectory(QStringLiteral("F1"))).filePath("c.jpg")), AxoTestFiles::picture(3, 40000));
    const QStringList failures = run.log.filter(QStringLiteral("import image download failed: "));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(QStringLiteral("import image download failed: F1/b.jpg -> ")), qPrintable(failures.first()));
}

void TestAxoImportService::downloadsReuseOneConnection()
{
    TestEnvironment environment;
    ScriptedHttpServer server;
    environment.setVariable("QUIZMERE_IMAGE_URL", server.baseUrl());
    QStringList entries;
    QList<QByteArray> paths;
    for (int i = 0; i < 6; ++i) {
        entries.append(QStringLiteral("p%1").arg(i));
        paths.append("/R1/p" + QByteArray::number(i) + ".jpg");
        server.script(paths.last(), ScriptedHttpServer::Answer::ok, AxoTestFiles::picture(i, 20000));
    }
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("reuse.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("R1", entries)));

    const ImportRun run = importFile(source);

    QCOMPARE(run.result.failedImageCount, 0);
    // Comparing the whole list also fixes the order and the number of requests: one per picture,
    // in the order of the entries, with no repeats.
    QVERIFY(server.requestedPaths() == paths);
    // Six downloads over a single connection, which works only if they share it and run one after
    // the other.
    QCOMPARE(server.connectionCount(), 1);
}

void TestAxoImportService::duplicateWithoutOverwriteChangesNothing_data()
{
    QTest::addColumn<QString>("secondCode");
    QTest::newRow("same code") << QStringLiteral("U1");
    // The stored code is the trimmed one, so the lookup must trim too.
    QTest::newRow("same code with spaces around") << QStringLiteral("  U1  ");
}

void TestAxoImportService::duplicateWithoutOverwriteChangesNothing()
{
    QFETCH(QString, secondCode);
    TestEnvironment environment;
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("U1"), QStringLiteral("a.jpg"), "picture");
    const QByteArray first = AxoTestFiles::axoText(AxoTestFiles::examJson("U1", {QStringLiteral("a")}));
    QVERIFY(!importFile(AxoTestFiles::write(environment.path(QStringLiteral("one/exam.axo")), first)).result.failed());
    const QList<ExamList> rowsBefore = storedExams();
    const QStringList imagesBefore = filesBelow(imageDirectory(QStringLiteral("U1")));

    // The second document has another title and no pictures, and its file has the same base name.
    // Had any step written something, the rows, the copy or the image directory would differ from
    // before.
    const QByteArray second = AxoTestFiles::axoText(AxoTestFiles::examJson(secondCode, {}, QStringLiteral("Changed")));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("two/exam.axo")), second);
    const ImportRun run = importFile(source);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(AxoImportErrorCode::duplicateExam));
    // The duplicate is recognised before the copying stage, so nothing has to be undone.
    QCOMPARE(run.progress, (QStringList{QStringLiteral("preparing 0/0 -"), QStringLiteral("parsingExam 0/0 exam.axo")}));
    QVERIFY(storedExams() == rowsBefore);
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(QStringLiteral("exam.axo"))), first);
    QCOMPARE(filesBelow(imageDirectory(QStringLiteral("U1"))), imagesBefore);
    QCOMPARE(AxoTestFiles::read(source), second);
}

void TestAxoImportService::overwrite_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("oldCopyKept");
    // The data directory of the second import: the same, a symbolic link to it, or the same
    // library moved to another folder (its rows naming the former place).
    QTest::addColumn<QString>("reachedAs");
    // oldCopyKept asks whether a file called exam.axo exists afterwards. With the same name it
    // does, holding the new content; with another name the former copy has to be gone.
    QTest::newRow("same file name") << QStringLiteral("exam.axo") << true << QString();
    QTest::newRow("other file name") << QStringLiteral("renamed.axo") << false << QString();
    QTest::newRow("same file name, through a link") << QStringLiteral("exam.axo") << true << QStringLiteral("link");
    QTest::newRow("other file name, through a link") << QStringLiteral("renamed.axo") << false << QStringLiteral("link");
    // After the move the paths in the row name a place that no longer exists. The old copy still
    // has to be found in the library's present place, or exam.axo would stay beside renamed.axo.
    QTest::newRow("same file name, moved library") << QStringLiteral("exam.axo") << true << QStringLiteral("moved");
    QTest::newRow("other file name, moved library") << QStringLiteral("renamed.axo") << false << QStringLiteral("moved");
}

void TestAxoImportService::overwrite()
{
    QFETCH(QString, newName);
    QFETCH(bool, oldCopyKept);
    QFETCH(QString, reachedAs);
    TestEnvironment environment;
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("W1"), QStringLiteral("old.jpg"), "old picture");
    server.putImage(QStringLiteral("W1"), QStringLiteral("new.jpg"), "new picture");
    const QByteArray first = AxoTestFiles::axoText(AxoTestFiles::examJson("W1", {QStringLiteral("old")}));
    QVERIFY(!importFile(AxoTestFiles::write(environment.path(QStringLiteral("one/exam.axo")), first)).result.failed());
    // No exam entry names this file. It shows that replacing an exam replaces its whole image
    // directory, nested ones included, and not just the pictures known from the old document.
    AxoTestFiles::write(QDir(imageDirectory(QStringLiteral("W1"))).filePath(QStringLiteral("sub/extra.jpg")), "extra");
    ExamHistory run;
    run.exam_uniquecode = QStringLiteral("W1");
    // Marks the run as unfinished, so that the query for paused runs at the end can find it.
    run.not_finish = 1;
    QVERIFY(SyncWait::wait(ExamRepository::instance().insertExamHistory(run)) > 0);
    // An empty value goes on with the same directory. A link leaves the former paths valid but
    // spelled differently; a rename makes them invalid.
    if (!reachedAs.isEmpty()) {
        const QString elsewhere = environment.path(QStringLiteral("elsewhere"));
        if (reachedAs == QLatin1String("link"))
            QVERIFY(QFile::link(environment.dataDirectory(), elsewhere));
        else
            QVERIFY(QDir().rename(environment.dataDirectory(), elsewhere));
        environment.setVariable("QUIZMERE_DATA_DIR", elsewhere);
        // Follows the change of the variable, so that the state set up anew belongs to the new
        // place and not to the former one.
        TestEnvironment::resetProcessState();
    }

    const QByteArray second =
        AxoTestFiles::axoText(AxoTestFiles::examJson("W1", {QStringLiteral("new")}, QStringLiteral("Second Edition")));
    const ImportRun result = importFile(AxoTestFiles::write(environment.path(QStringLiteral("two/") + newName), second), true);

    QVERIFY(!result.result.failed());
    QCOMPARE(result.result.failedImageCount, 0);
    const QList<ExamList> rows = storedExams();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().exam_title.value_or(QString()), QStringLiteral("Second Edition"));
    // examRoot() is asked again after the change of directory, so the row must name the place as
    // it is reached now, even where the earlier row had another spelling.
    QCOMPARE(rows.first().exam_filename.value_or(QString()), QDir(examRoot()).filePath(newName));
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(newName)), second);
    QCOMPARE(QFileInfo::exists(QDir(examRoot()).filePath(QStringLiteral("exam.axo"))), oldCopyKept);
    // The old image directory went with its contents; the new one holds only the new download.
    QCOMPARE(filesBelow(imageDirectory(QStringLiteral("W1"))), QStringList{QStringLiteral("new.jpg")});
    // Recorded runs stay.
    QCOMPARE(SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory(QStringLiteral("W1"))).size(), 1);
}

void TestAxoImportService::overwriteLeavesRecordedPathsOutsideAlone()
{
    TestEnvironment environment;
    const QByteArray text = AxoTestFiles::axoText(AxoTestFiles::examJson("O1"));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("exam.axo")), text);
    QVERIFY(!importFile(source).result.failed());
    // A row that names files outside the library (edited by hand, or from another data directory).
    const QString ownFile = AxoTestFiles::write(environment.path(QStringLiteral("mine/notes.axo")), "notes");
    const QString ownDirectory = environment.path(QStringLiteral("mine/pictures"));
    AxoTestFiles::write(QDir(ownDirectory).filePath(QStringLiteral("holiday.jpg")), "holiday");
    {
        const QString name = QStringLiteral("import-test-edit");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(DbHelper::databasePath());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // Needs no condition because the table holds a single row here. Both recorded paths
            // now point at files that the import did not make.
            QVERIFY(query.prepare(QStringLiteral("UPDATE exam_list SET exam_filename = ?, exam_imagepath = ?")));
            query.addBindValue(ownFile);
            query.addBindValue(ownDirectory);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QSqlDatabase::removeDatabase(name);
    }

    const ImportRun run = importFile(source, true);

    QVERIFY(!run.result.failed());
    QCOMPARE(AxoTestFiles::read(ownFile), QByteArray("notes"));
    QCOMPARE(AxoTestFiles::read(QDir(ownDirectory).filePath(QStringLiteral("holiday.jpg"))), QByteArray("holiday"));
    // One line for the file and one for the directory: the import says what it did not delete.
    QCOMPARE(run.log.filter(QStringLiteral("import axo: left ")).size(), 2);
    // The new row names the library's own directory again, so the outside paths are not carried
    // over.
    QCOMPARE(storedExams().first().exam_imagepath.value_or(QString()), imageDirectory(QStringLiteral("O1")));
}

void TestAxoImportService::sameBaseNameGetsADistinctCopy()
{
    TestEnvironment environment;
    const QByteArray first = AxoTestFiles::axoText(AxoTestFiles::examJson("S1"));
    const QByteArray second = AxoTestFiles::axoText(AxoTestFiles::examJson("S2"));
    // The two exams have different codes and share only the file name, so the second is no
    // duplicate and needs a name of its own.
    const ImportRun one = importFile(AxoTestFiles::write(environment.path(QStringLiteral("a/exam.axo")), first));
    const ImportRun two = importFile(AxoTestFiles::write(environment.path(QStringLiteral("b/exam.axo")), second));
    QVERIFY(!one.result.failed() && !two.result.failed());
    QCOMPARE(one.result.exam->exam_filename.value_or(QString()), QDir(examRoot()).filePath(QStringLiteral("exam.axo")));
    QCOMPARE(two.result.exam->exam_filename.value_or(QString()), QDir(examRoot()).filePath(QStringLiteral("exam (2).axo")));
    QCOMPARE(storedExams().size(), 2);
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(QStringLiteral("exam.axo"))), first);
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(QStringLiteral("exam (2).axo"))), second);

    // Overwriting the second keeps its own name and leaves the first's copy alone.
    const QByteArray third = AxoTestFiles::axoText(AxoTestFiles::examJson("S2", {}, QStringLiteral("Third")));
    // The source is again called exam.axo, a name held by S1. The copy of S2 must be replaced
    // where it is, as "exam (2).axo"; a third name or a write to exam.axo would break one of the
    // checks below.
    const ImportRun three = importFile(AxoTestFiles::write(environment.path(QStringLiteral("c/exam.axo")), third), true);
    QVERIFY(!three.result.failed());
    QCOMPARE(filesBelow(examRoot()), (QStringList{QStringLiteral("exam (2).axo"), QStringLiteral("exam.axo")}));
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(QStringLiteral("exam.axo"))), first);
    QCOMPARE(AxoTestFiles::read(QDir(examRoot()).filePath(QStringLiteral("exam (2).axo"))), third);
}

void TestAxoImportService::overwriteFaultsKeepTheOldExam_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<AxoImportErrorCode>("code");
    QTest::addColumn<QString>("cause"); // in the failure's log line
    // The first column doubles as the statement kind for the trigger. "disk full" is no statement
    // and takes the other way, through a small mounted file system.
    QTest::newRow("insert refused") << "INSERT" << AxoImportErrorCode::databaseInsertFailed << "the disk is full";
    // A refused DELETE is reported with the same error code as a refused INSERT, since both belong
    // to replacing the row.
    QTest::newRow("old rows not deleted") << "DELETE" << AxoImportErrorCode::databaseInsertFailed << "the disk is full";
    QTest::newRow("disk full for the copy") << "disk full" << AxoImportErrorCode::copyFileFailed
                                            << "No space left on device";
}

void TestAxoImportService::overwriteFaultsKeepTheOldExam()
{
    QFETCH(QString, fault);
    QFETCH(AxoImportErrorCode, code);
    QFETCH(QString, cause);
    TestEnvironment environment;
    std::unique_ptr<SmallDisk> disk;
    if (fault == QLatin1String("disk full")) {
        // Mounted before the server or the first import writes anything, because files already in
        // the directory would be hidden by the mount. The 4 MiB leave room for the first import.
        disk = std::make_unique<SmallDisk>(environment.dataDirectory(), 4 * 1024 * 1024);
        if (!disk->mounted())
            QSKIP("no right to mount a small file system here");
    }
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("W1"), QStringLiteral("a.jpg"), "old picture");
    server.putImage(QStringLiteral("W1"), QStringLiteral("b.jpg"), "other old picture");
    QVERIFY(!importFile(AxoTestFiles::write(environment.path(QStringLiteral("one/exam.axo")),
                                            AxoTestFiles::axoText(AxoTestFiles::examJson("W1", {"a", "b"}))))
                 .result.failed());
    const LibraryState before = libraryState();
    // The copy of the exam and the two pictures. This guards the final comparison, which would
    // also succeed if both states were empty.
    QCOMPARE(before.files.size(), 3);

    // The second version changes a, drops b and adds c, so a replacement stopped halfway would
    // show as a changed, a missing or an additional file.
    server.putImage(QStringLiteral("W1"), QStringLiteral("a.jpg"), "new picture");
    server.putImage(QStringLiteral("W1"), QStringLiteral("c.jpg"), "new third picture");
    // The title alone has more than 200000 characters, far beyond the 64 * 1024 = 65536 bytes left
    // free in the disk row, so the copy cannot fit. The trigger rows use the same document.
    const QByteArray second = AxoTestFiles::axoText(
        AxoTestFiles::examJson("W1", {"a", "c"}, QStringLiteral("Second Edition ") + QString(200000, QLatin1Char('x'))));
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("two/exam.axo")), second);
    // The obstacle is set up only now: earlier, the trigger or the full disk would already have
    // stopped the first import. The filler lies in the data directory outside the exam root, so it
    // is not part of the compared state.
    if (disk)
        disk->fillLeaving(QDir(environment.dataDirectory()).filePath(QStringLiteral("filler")), 64 * 1024);
    else
        failStatementsOnExamList(fault.toLatin1().constData());

    const ImportRun run = importFile(source, true);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(code));
    const QStringList failures = run.log.filter(QStringLiteral("import axo failed"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(cause), qPrintable(failures.first()));
    const LibraryState after = libraryState();
    // Rows, names and bytes must all equal the state before, so neither the new version nor any
    // working file may remain.
    QVERIFY2(after == before, qPrintable(describe(after)));
}

void TestAxoImportService::serverDownKeepsTheEarlierPictures()
{
    TestEnvironment environment;
    ScriptedHttpServer server;
    environment.setVariable("QUIZMERE_IMAGE_URL", server.baseUrl());
    server.script("/P1/a.jpg", ScriptedHttpServer::Answer::ok, "old a");
    server.script("/P1/b.jpg", ScriptedHttpServer::Answer::ok, "old b");
    QVERIFY(!importFile(AxoTestFiles::write(environment.path(QStringLiteral("p.axo")),
                                            AxoTestFiles::axoText(AxoTestFiles::examJson("P1", {"a", "b"}))))
                 .result.failed());

    // Scripting a path again gives it a new answer. In the second import a fails, b brings new
    // bytes, and c, which was never scripted, gets 404.
    server.script("/P1/a.jpg", ScriptedHttpServer::Answer::serverError);
    server.script("/P1/b.jpg", ScriptedHttpServer::Answer::ok, "new b");
    const ImportRun run = importFile(
        AxoTestFiles::write(environment.path(QStringLiteral("p.axo")),
                            AxoTestFiles::axoText(AxoTestFiles::examJson("P1", {"a", "b", "c"}, QStringLiteral("New")))),
        true);

    QVERIFY(!run.result.failed());
    // Both a and c count as failed, although a still has a picture: the number tells about
    // downloads, not about what can be shown.
    QCOMPARE(run.result.failedImageCount, 2);
    QCOMPARE(storedExams().first().exam_title, std::optional<QString>(QStringLiteral("New")));
    const QDir images(imageDirectory(QStringLiteral("P1")));
    QCOMPARE(filesBelow(images.path()), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(AxoTestFiles::read(images.filePath(QStringLiteral("a.jpg"))), QByteArray("old a"));
    QCOMPARE(AxoTestFiles::read(images.filePath(QStringLiteral("b.jpg"))), QByteArray("new b"));
    // Only a is named. For c there is no earlier picture to keep, so it is simply absent.
    QCOMPARE(run.log.filter(QStringLiteral("import image kept from the earlier import: ")),
             QStringList{QStringLiteral("import image kept from the earlier import: P1/a.jpg")});
}

void TestAxoImportService::unwritableDirectoryIsNamed_data()
{
    QTest::addColumn<bool>("imageRootWritable");
    QTest::newRow("image root") << false;
    QTest::newRow("exam root") << true;
}

void TestAxoImportService::unwritableDirectoryIsNamed()
{
    QFETCH(bool, imageRootWritable);
    TestEnvironment environment;
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("exam.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("R1")));
    QVERIFY(storedExams().isEmpty()); // the database is open before the user changes
    // The directory of the lock files is made here and opened to everyone, so that taking the lock
    // works for the other user and the import reaches the directory under test.
    const QString locks = QFileInfo(ExamLock::lockFilePath(QStringLiteral("R1"))).absolutePath();
    QVERIFY(QDir().mkpath(locks));
    QVERIFY(QDir().mkpath(FileHelper::AxoImgsFilePath()));
    Unprivileged::openUp(FileHelper::AxoImgsFilePath());
    Unprivileged::openUp(source);
    Unprivileged::setMode(locks, 0777);
    // Exactly one of the two is read-only (0555). With imageRootWritable true it is the exam root;
    // with false it is the image root.
    Unprivileged::setMode(examRoot(), imageRootWritable ? 0555 : 0777);
    Unprivileged::setMode(FileHelper::AxoImgsFilePath(), imageRootWritable ? 0777 : 0555);

    // Declared outside the block so that the run outlives the change of user. The checks below
    // work again with the rights the test started with.
    std::optional<ImportRun> unprivileged;
    {
        Unprivileged user;
        unprivileged = importFile(source);
    }
    const ImportRun &run = *unprivileged;
    // The modes are restored before the first comparison, because a failing one returns at once
    // and would leave read-only directories behind.
    Unprivileged::setMode(examRoot(), 0755);
    Unprivileged::setMode(FileHelper::AxoImgsFilePath(), 0755);

    QCOMPARE(codeName(run.result), axoImportErrorCodeName(AxoImportErrorCode::copyFileFailed));
    const QStringList failures = run.log.filter(QStringLiteral("import axo failed"));
    QCOMPARE(failures.size(), 1);
    // The two rows stop at different steps: the exam root refuses the new file for the copy, the
    // image root refuses the new directory for the pictures. The message has to name the path and
    // end with the system's reason.
    const QString cause = imageRootWritable ? QStringLiteral("cannot write %1/.staging-").arg(examRoot())
                                            : QStringLiteral("cannot create the directory %1/.staging-").arg(FileHelper::AxoImgsFilePath());
    QVERIFY2(failures.first().contains(cause), qPrintable(failures.first()));
    QVERIFY2(failures.first().endsWith(QStringLiteral(": Permission denied")), qPrintable(failures.first()));
    // Nothing of the import is left.
    QVERIFY(filesBelow(examRoot()).isEmpty());
    // Looks at directories as well, since the pictures are gathered in one that filesBelow would
    // not list while it is empty.
    QVERIFY(QDir(FileHelper::AxoImgsFilePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(storedExams().isEmpty());
}

void TestAxoImportService::twoImportsOfOneExamAtOnce()
{
    TestEnvironment environment;
    const QString first = AxoTestFiles::write(environment.path(QStringLiteral("a/one.axo")),
                                              AxoTestFiles::axoText(AxoTestFiles::examJson("T1")));
    const QString second = AxoTestFiles::write(environment.path(QStringLiteral("b/two.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("T1")));
    AxoImportService service;
    // A task starts running when it is made, so both imports are under way before either is waited
    // for. Passing nullptr shows that the progress callback may be left out.
    QCoro::Task<AxoImportResult> one = service.importAxoFileDetailed(first, nullptr);
    QCoro::Task<AxoImportResult> two = service.importAxoFileDetailed(second, nullptr);
    const AxoImportResult resultOne = SyncWait::wait(std::move(one));
    const AxoImportResult resultTwo = SyncWait::wait(std::move(two));

    // Which of the two wins is left open; exactly one must fail, and it must fail as a duplicate.
    QCOMPARE(int(resultOne.failed()) + int(resultTwo.failed()), 1);
    QCOMPARE(codeName(resultOne.failed() ? resultOne : resultTwo), axoImportErrorCodeName(AxoImportErrorCode::duplicateExam));
    QCOMPARE(storedExams().size(), 1);
    // One copy, either one.axo or two.axo: the import that lost must not leave its file behind.
    QCOMPARE(filesBelow(examRoot()).size(), 1);
}

void TestAxoImportService::imageNamesLeadingOut_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("parent") << QStringLiteral("../escape");
    // Starts inside the exam's directory and still ends outside it: one step in, two steps up.
    // Looking only at the beginning of the name would let it through.
    QTest::newRow("parent inside") << QStringLiteral("sub/../../escape");
    QTest::newRow("parent with backslashes") << QStringLiteral("..\\..\\escape");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escape");
    QTest::newRow("absolute with backslash") << QStringLiteral("\\escape");
    // Has no slash at all, but on Windows the colon makes it a path on drive C.
    QTest::newRow("drive") << QStringLiteral("C:escape");
}

void TestAxoImportService::imageNamesLeadingOut()
{
    QFETCH(QString, entry);
    TestEnvironment environment;
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("L1"), QStringLiteral("fine.jpg"), "fine");
    // The refused entry comes first and a good one after it, so the test also shows that the
    // import carries on.
    const QString source = AxoTestFiles::write(
        environment.path(QStringLiteral("lead.axo")),
        AxoTestFiles::axoText(AxoTestFiles::examJson("L1", {entry, QStringLiteral("fine")})));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.failedImageCount, 1);
    QCOMPARE(run.result.totalImageCount, 2);
    QCOMPARE(server.requestsFor(QStringLiteral("escape")), 0);
    // The one request is for fine.jpg. The other entry is refused before anything is asked of the
    // server, not after the answer.
    QCOMPARE(server.requestsFor(QStringLiteral("/images/")), 1);
    // Searches the whole directory of the test, since the name could have landed above the image
    // directory.
    const QStringList everything = filesBelow(environment.root()).filter(QStringLiteral("escape"));
    QVERIFY2(everything.isEmpty(), qPrintable(everything.join(' ')));
    QCOMPARE(run.log.filter(QStringLiteral("import image download failed: L1/")).size(), 1);
    // The refused entry counts as dealt with, so the progress still reaches its total.
    QCOMPARE(run.progress.last(), QStringLiteral("finishing 2/2 lead.axo"));
}

void TestAxoImportService::linkedSubdirectoryLeadingOut()
{
    TestEnvironment environment;
    ImportTestServer server(environment);
    server.putImage(QStringLiteral("K1"), QStringLiteral("out/x.jpg"), "x");
    const QString outside = environment.path(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(imageDirectory(QStringLiteral("K1"))));
    // Inside the image directory of K1, "out" now leads to a directory elsewhere. The exam's
    // picture is "out/x", so writing along the existing path would put x.jpg there.
    QVERIFY(QFile::link(outside, QDir(imageDirectory(QStringLiteral("K1"))).filePath(QStringLiteral("out"))));
    // A left-over image directory of a code that was never imported is replaced, not written
    // through.
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("link.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("K1", {QStringLiteral("out/x")})));

    const ImportRun run = importFile(source);

    QVERIFY(!run.result.failed());
    QCOMPARE(run.result.failedImageCount, 0);
    QVERIFY(filesBelow(outside).isEmpty());
    const QString saved = QDir(imageDirectory(QStringLiteral("K1"))).filePath(QStringLiteral("out/x.jpg"));
    // The place of the link must be taken by a real directory; finding the file alone would not
    // prove that, as reading follows links.
    QVERIFY(!QFileInfo(QFileInfo(saved).absolutePath()).isSymLink());
    QCOMPARE(AxoTestFiles::read(saved), QByteArray("x"));
}

void TestAxoImportService::imageUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("uniqueCode");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("expected");
    const QString host = QStringLiteral("http://img.example:8420/");
    QTest::newRow("backslash") << host << "EX-101" << "img\\q1.jpg" << "http://img.example:8420/EX-101/img/q1.jpg";
    QTest::newRow("space") << host << "EX-101" << "my pic.jpg" << "http://img.example:8420/EX-101/my%20pic.jpg";
    QTest::newRow("base path kept") << "http://h/images/v2/" << "U" << "a.jpg" << "http://h/images/v2/U/a.jpg";
    // The image name is /a//b\\c.jpg once the C++ escapes are resolved. Its backslashes become
    // slashes, the empty parts fall away, and a/b/c.jpg remains. The same is done to the path of
    // the base address.
    QTest::newRow("empty segments dropped") << "http://h//images//" << "U" << "/a//b\\\\c.jpg" << "http://h/images/U/a/b/c.jpg";
    // A slash in the unique code is encoded as %2F, because the code is always a single part of
    // the path. In an image name a slash separates parts.
    QTest::newRow("slash in unique code") << host << "a/b" << "q.jpg" << "http://img.example:8420/a%2Fb/q.jpg";
    // Left as they are, "?" and "#" would end the path and "%" would begin an escape, so they
    // become %3F, %23 and %25.
    QTest::newRow("reserved characters") << host << "U" << "a?b#c%d.jpg" << "http://img.example:8420/U/a%3Fb%23c%25d.jpg";
    // Each character is encoded byte by byte from its UTF-8 form: two bytes for the u with dots
    // (C3 BC), three for the other sign (E5 9B B3).
    QTest::newRow("UTF-8") << host << QString::fromUtf8("Prüfung") << QString::fromUtf8("図.jpg")
                           << "http://img.example:8420/Pr%C3%BCfung/%E5%9B%B3.jpg";
    // The code and the name go at the end of the base path, in front of its query and fragment,
    // and not at the end of the whole text.
    QTest::newRow("query and fragment kept") << "https://h:9/x/?k=v#top" << "U" << "a.jpg" << "https://h:9/x/U/a.jpg?k=v#top";
    QTest::newRow("sub-delimiters as they are") << host << "U" << "a+b,c=d.jpg" << "http://img.example:8420/U/a+b,c=d.jpg";
}

void TestAxoImportService::imageUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, uniqueCode);
    QFETCH(QString, imageName);
    QFETCH(QString, expected);
    TestEnvironment environment;
    environment.setVariable("QUIZMERE_IMAGE_URL", base);
    // Calls the function that builds the address directly, so these hosts need not exist and
    // nothing is sent.
    QCOMPARE(AxoImportService::_buildExamImageUrl(uniqueCode, imageName), expected);
}

void TestAxoImportService::firstReportBeforeAnyWait()
{
    TestEnvironment environment;
    const QString source = AxoTestFiles::write(environment.path(QStringLiteral("early.axo")),
                                               AxoTestFiles::axoText(AxoTestFiles::examJson("E1")));
    auto progress = std::make_shared<QStringList>();
    AxoImportService service;
    // The task runs inside this call until it first has to wait. The report is therefore expected
    // here, before anything drives the event loop.
    QCoro::Task<AxoImportResult> task = service.importAxoFileDetailed(
        source, [progress](const AxoImportProgress &report) { progress->append(describe(report)); });
    QVERIFY(!progress->isEmpty());
    QCOMPARE(progress->first(), QStringLiteral("preparing 0/0 -"));
    // The task is still brought to its end, so that it does not go on working in a directory that
    // the environment is about to remove.
    QVERIFY(!SyncWait::wait(std::move(task)).failed());
}

// Supplies main() with an application object, which the event loop and the network classes need.
// The test class has Q_OBJECT in a .cpp file, so the code generated by moc is included after it.
QTEST_MAIN(TestAxoImportService)
#include "tst_axoimportservice.moc"
