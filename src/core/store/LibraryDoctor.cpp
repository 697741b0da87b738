// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/LibraryDoctor.h"

#include "core/app/AppPaths.h"
#include "core/app/AppSettings.h"
#include "core/common/KillPoint.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/LibraryPaths.h"
#include "core/store/PendingSwaps.h"
#include "core/store/SqliteRowReader.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <map>
#include <memory>
#include <optional>

namespace {

// Examines the exam library and, on request, repairs it. examine() locks every exam that has a row
// with a code, opens a database transaction and runs the checks of one Examination in a fixed
// order: integrity, pending swaps, moved paths, rows, folders. Swaps and paths are settled before
// rows are compared with their copies, and the folder sweep comes last because it removes
// leftovers that the earlier steps may still put back. The checks share the findings, the map of
// held locks, the digests of swaps not yet undone and one lost+found folder. Without repair the
// same checks run and only report.
constexpr std::chrono::seconds lockPatience(30);

// ".staging-<digest>-..." or ".old-<digest>-...": what an import sets up beside the exam's files.
const QRegularExpression leftoverName(QStringLiteral("^\\.(staging|old)-([0-9a-f]{32})-"));

// A stored path where the library now is, in the form comparisons use.
QString namedPlace(const QString &stored)
{
    // Resolving comes first, so a row that still names a former data directory matches the entry
    // that lies here. An empty path stays empty, which equals no entry of a folder.
    return LibraryPaths::comparable(LibraryPaths::resolve(stored));
}

// Gives nullopt when the file cannot be opened or a read fails; an empty file gives an empty array
// instead.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() cannot report a failure itself. Without this test a read that broke off halfway
    // would pass for the whole content.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Finds out by trying: the decoded exam is thrown away, and any std::exception on the way counts
// as "no".
bool decodes(const AesEcbCipher &cipher, const QString &text)
{
    try {
        AxoHandle::jsonDecode(cipher, text);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// One row of either table as storedPaths() reads it. rowid is the key rewritePath() updates by; id
// is text and serves the messages.
struct ExamRow
{
    qint64 rowid = 0;
    QString id;
    QString code;
    QString copyPath;
    QString imagePath;
};

// The result lines of SQLite's integrity check ("ok" alone when sound).
QStringList integrityCheck()
{
    QStringList lines;
    for (const DbRow &row : SqliteRowReader::select(DbHelper::instance().database(), QStringLiteral("PRAGMA integrity_check"), {}))
        lines.append(row.values().value(0).toString());
    return lines;
}

// The id, unique code and paths every row of a table names, read as text whatever the types of
// the row's other columns.
QList<ExamRow> storedPaths(const QString &table)
{
    // A table name cannot be a bound parameter and goes into the SQL text, so it is reduced to one
    // of two literals; anything but exam_history reads exam_list.
    const QString fixed = table == QLatin1String("exam_history") ? QStringLiteral("exam_history") : QStringLiteral("exam_list");
    // The alias gives the rowid a column name of its own: SQLite may otherwise report it under the
    // name of an INTEGER PRIMARY KEY column.
    const QString sql = QStringLiteral("SELECT rowid AS row_key, CAST(id AS TEXT) AS id, CAST(exam_uniquecode AS TEXT) AS exam_uniquecode,"
                                       " CAST(exam_filename AS TEXT) AS exam_filename,"
                                       " CAST(exam_imagepath AS TEXT) AS exam_imagepath FROM %1 ORDER BY id")
                            .arg(fixed);
    QList<ExamRow> rows;
    for (const DbRow &row : SqliteRowReader::select(DbHelper::instance().database(), sql, {})) {
        rows.append({row.value(QStringLiteral("row_key")).toLongLong(), row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("exam_uniquecode")).toString(),
                     row.value(QStringLiteral("exam_filename")).toString(),
                     row.value(QStringLiteral("exam_imagepath")).toString()});
    }
    return rows;
}

// The entries of this repair's folder in lost+found, made on first use, with the note beside.
class LostAndFound
{
public:
    // Moves path into this repair's folder and returns where it now lies. The folder is made by
    // the first call, so a repair that sets nothing aside leaves no empty one. Both callers catch
    // StoreError and put its message into the finding.
    QString keep(const QString &path, const QString &why)
    {
        if (m_folder.isEmpty()) {
            const QString parent = LibraryDoctor::lostAndFoundDirectory();
            StoreFiles::makeDirectories(parent);
            m_folder = StoreFiles::makeUniqueDirectory(
                parent, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-")));
        }
        const QString name = QFileInfo(path).fileName();
        QString target = QDir(m_folder).filePath(name);
        // Entries of the same name can come from different places: the second "a.axo" becomes
        // "a.axo (2)", the third "a.axo (3)". isSymLink() is asked as well because exists()
        // follows links, and a dangling one would look like a free name.
        for (int number = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++number)
            target = QDir(m_folder).filePath(QStringLiteral("%1 (%2)").arg(name).arg(number));
        // The note first: nothing lies here without a word of where it came from.
        m_note += QStringLiteral("%1\n    from %2\n    because %3\n").arg(QFileInfo(target).fileName(), path, why);
        // A kill between this and the rename leaves a note about something still at its former
        // place, which does less harm than a moved entry nobody can trace.
        writeNote();
        KillPoint::reached("doctor: note written");
        StoreFiles::rename(path, target);
        KillPoint::reached("doctor: kept aside");
        return target;
    }

private:
    void writeNote()
    {
        // QSaveFile writes beside the note and replaces it on commit(), so a kill midway leaves
        // the former note whole. That is why the full text is written each time instead of
        // appending.
        QSaveFile note(QDir(m_folder).filePath(QStringLiteral("NOTE.txt")));
        if (note.open(QIODevice::WriteOnly)) {
            note.write(QStringLiteral("Moved here by 'quizmere-cli doctor --repair' on %1 (UTC):\n\n")
                           .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                           .toUtf8()
                       + m_note.toUtf8());
            note.commit();
        }
    }

    // Empty until the first keep(); from then on one folder serves the whole repair.
    QString m_folder;
    // All entries so far, since writeNote() starts the note anew each time.
    QString m_note;
};

// The public checks lean on one another: checkPendingSwaps() fills m_notedDigests, which
// checkFolders() goes by, and the locks either of them takes go into the caller's map, so they are
// held until examine() ends.
class Examination
{
public:
    explicit Examination(bool repair)
        : m_repair(repair)
        , m_examRoot(FileHelper::AxoFilePath())
        , m_imageRoot(FileHelper::AxoImgsFilePath())
    {
    }

    QList<LibraryDoctor::Finding> findings;

    void checkDatabase()
    {
        const QStringList lines = integrityCheck();
        // Comparing with the whole list makes an empty answer count as a failure too. A damaged
        // file can yield many lines; the finding quotes the first three.
        if (lines != QStringList{QStringLiteral("ok")})
            add(QStringLiteral("database"),
                QStringLiteral("fails its integrity check: %1").arg(lines.mid(0, 3).join(QLatin1String("; "))));
    }

    void checkRows()
    {
        DbHelper &db = DbHelper::instance();
        // Stays empty when the key setting is unusable. The decoding tests are then skipped, while
        // copies and picture folders are still checked.
        std::optional<AesEcbCipher> cipher;
        try {
            EncryptUtils::initAes(AppSettings::current().examKey);
            cipher = EncryptUtils::currentCipher();
        } catch (const std::exception &) {
            add(QStringLiteral("exam key"), QStringLiteral("the exam key setting is not usable; stored exams are not decoded"));
        }

        const QList<ExamList> exams = db.queryAllExams();
        // Asked right after its own query, because the same call answers for the history query
        // further down.
        for (const UnreadableRow &row : db.lastUnreadableRows())
            add(row.table + QStringLiteral(" row ") + (row.id ? QString::number(*row.id) : QStringLiteral("?")),
                QStringLiteral("cannot be read: ") + row.problem, m_repair ? QStringLiteral("kept") : QString());
        for (const ExamList &exam : exams)
            checkExam(exam, cipher);

        const QList<ExamHistory> runs = db.queryAllExamsHistoryWithCopies();
        for (const UnreadableRow &row : db.lastUnreadableRows())
            add(row.table + QStringLiteral(" row ") + (row.id ? QString::number(*row.id) : QStringLiteral("?")),
                QStringLiteral("cannot be read: ") + row.problem, m_repair ? QStringLiteral("kept") : QString());
        for (const ExamHistory &run : runs) {
            const QString text = run.full_exam.value_or(QString());
            // A run without a stored exam passes, as there is nothing to decode. An exam row gets
            // no such exception in checkExam().
            if (cipher && !text.isEmpty() && !decodes(*cipher, text))
                add(QStringLiteral("run %1 (exam %2)").arg(run.id.value_or(0)).arg(run.exam_uniquecode.value_or(QString())),
                    QStringLiteral("its stored exam does not decode"), m_repair ? QStringLiteral("kept") : QString());
        }
    }

    // Swaps of imports that were killed before their commit and whose former files were not put
    // back when the library was opened (their import still held its lock then).
    void checkPendingSwaps(std::map<QString, std::unique_ptr<ExamLock>> &locks)
    {
        for (const QString &code : PendingSwaps::notedExams()) {
            const QString subject = QStringLiteral("exam ") + code;
            const QString problem = QStringLiteral("an import that did not finish set its former copy and pictures aside");
            const QString digest = ExamLock::digestOf(code);
            if (!m_repair) {
                add(subject, problem);
                m_notedDigests.insert(digest);
                continue;
            }
            // examine() locked only exams that have a row. A noted swap of any other exam gets its
            // lock here, without waiting, since the database transaction is already open and a
            // wait would hold up other writers.
            if (!locks.count(digest)) {
                try {
                    // SyncWait, because this is a plain method and not a coroutine that could
                    // co_await.
                    locks[digest] = SyncWait::wait(ExamLock::acquireDigest(digest, std::chrono::milliseconds(0)));
                } catch (const StoreError &) {
                    add(subject, QStringLiteral("an import of it is running"), QStringLiteral("left alone"));
                    m_notedDigests.insert(digest);
                    continue;
                }
            }
            try {
                // Each text recover() returns becomes a finding of its own; an empty answer adds
                // none.
                for (const QString &done : PendingSwaps::recover(code))
                    add(subject, problem, done);
            } catch (const StoreError &error) {
                add(subject, problem, QStringLiteral("not put back: ") + error.message());
                // The former files may still lie only in the ".old-" entries. Without this mark
                // leftoverFound() would remove them as leftovers.
                m_notedDigests.insert(digest);
            }
        }
    }

    // Rows that name the layout of another data directory: the library was moved, copied or
    // restored here. The repair writes the current place into them; no file moves, and a path
    // that another library still holds while nothing is at its place here is kept.
    void checkMoved()
    {
        const QString current = AppPaths::applicationSupportDirectory();
        // Counted by former data directory, so that the report has one line for each place the
        // library came from and not one for each row.
        std::map<QString, int> rowsNamingFormer;
        for (const QString &table : {QStringLiteral("exam_list"), QStringLiteral("exam_history")}) {
            const bool exams = table == QLatin1String("exam_list");
            // storedPaths() returns a finished list, so the updates below do not change a table
            // under an open SELECT.
            for (const ExamRow &row : storedPaths(table)) {
                const QString subject = exams ? QStringLiteral("exam ") + row.code
                                              : QStringLiteral("run %1 (exam %2)").arg(row.id, row.code);
                // A row counts once even when both its paths moved. `former` then holds the
                // directory of the picture path, the later of the two.
                bool moved = false;
                QString former;
                for (const auto &[column, stored] : {std::pair{QStringLiteral("exam_filename"), row.copyPath},
                                                     std::pair{QStringLiteral("exam_imagepath"), row.imagePath}}) {
                    if (!LibraryPaths::isUnderAnotherRoot(stored))
                        continue;
                    // isUnderAnotherRoot() is true only for a path placeOf() can split, so neither
                    // this dereference nor the one of placeOf() below meets an empty optional.
                    const QString here = *LibraryPaths::inCurrentLibrary(stored);
                    // Rewriting would point the row at an empty place while the stored path still
                    // leads to the files. When neither place holds anything, the path is rewritten
                    // all the same.
                    if (!LibraryPaths::present(here) && LibraryPaths::present(stored)) {
                        add(subject, QStringLiteral("names %1 of another library, which still holds it").arg(stored),
                            m_repair ? QStringLiteral("kept") : QString());
                        continue;
                    }
                    moved = true;
                    former = LibraryPaths::placeOf(stored)->dataDirectory;
                    // checkRows() and checkFolders() read the tables afterwards and so see the new
                    // path.
                    if (m_repair)
                        rewritePath(table, column, row.rowid, here);
                }
                if (moved)
                    ++rowsNamingFormer[former];
            }
        }
        for (const auto &[former, rows] : rowsNamingFormer) {
            const QString count = rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
            // Filled by hand because add() does not set wholeLibrary.
            LibraryDoctor::Finding finding;
            finding.subject = QStringLiteral("library");
            finding.wholeLibrary = true;
            if (m_repair) {
                finding.problem = QStringLiteral("moved from %1 to %2").arg(former, current);
                finding.repair = count + QStringLiteral(" updated");
            } else {
                finding.problem = QStringLiteral("moved from %1 to %2: %3 %4 the former place")
                                      .arg(former, current, count, rows == 1 ? QStringLiteral("names") : QStringLiteral("name"));
            }
            findings.append(finding);
        }
    }

    // Entries of the two roots no row names, and leftovers of imports.
    void checkFolders(const QSet<QString> &lockedDigests, std::map<QString, std::unique_ptr<ExamLock>> &locks)
    {
        // Copies come from exam_list alone, picture folders from both tables: a run carries its
        // exam text in its own row, but its pictures only in the folder. So a copy that only runs
        // name is moved aside, while their picture folder stays. namedPlace() keeps a report
        // without repair, whose rows may still name the former place, from listing their files as
        // unnamed.
        QSet<QString> copies;
        QSet<QString> pictureFolders;
        for (const QString &table : {QStringLiteral("exam_list"), QStringLiteral("exam_history")}) {
            for (const ExamRow &row : storedPaths(table)) {
                if (table == QLatin1String("exam_list"))
                    copies.insert(namedPlace(row.copyPath));
                pictureFolders.insert(namedPlace(row.imagePath));
            }
        }
        // Hidden is needed: the leftovers of imports have names that begin with a dot.
        const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        for (const QString &root : {m_examRoot, m_imageRoot}) {
            const bool isImageRoot = root == m_imageRoot;
            const QDir directory(root);
            for (const QString &name : directory.entryList(filters, QDir::Name)) {
                const QString path = directory.filePath(name);
                const QFileInfo info(path);
                // The picture root lies inside the exam root ("axodata/imgs" in "axodata") and
                // would turn up here as an entry. It gets its own round of the loop.
                if (!isImageRoot && LibraryPaths::comparable(path) == LibraryPaths::comparable(m_imageRoot))
                    continue;
                const auto leftover = leftoverName.match(name);
                // Has to come before the dot rule below, which would pass these names over. Group
                // 1 is "staging" or "old", group 2 the exam's digest of 32 hex digits.
                if (leftover.hasMatch()) {
                    leftoverFound(path, leftover.captured(2), lockedDigests, locks);
                    continue;
                }
                if (name.startsWith(QLatin1Char('.')))
                    continue;
                // Each root is judged by the kind of entry rows name in it. A stray folder in the
                // exam root or a stray file in the picture root stays where it is, without a
                // finding.
                if (!isImageRoot && info.isFile() && !copies.contains(LibraryPaths::comparable(path)))
                    keepAside(QStringLiteral("file ") + path, path, QStringLiteral("a copy of an exam no row names"));
                else if (isImageRoot && info.isDir() && !pictureFolders.contains(LibraryPaths::comparable(path)))
                    keepAside(QStringLiteral("folder ") + path, path, QStringLiteral("a picture folder no row names"));
            }
        }
    }

private:
    void add(const QString &subject, const QString &problem, const QString &repair = {})
    {
        findings.append({subject, problem, repair});
    }

    // The table and column names are this class's own.
    static void rewritePath(const QString &table, const QString &column, qint64 rowid, const QString &path)
    {
        // Goes by rowid, which finds the row whatever its id column holds.
        SqliteStatement update(DbHelper::instance().database(),
                               QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column));
        update.bind({path, rowid});
        update.execute();
    }

    // The finding is added whether or not the move works. A StoreError becomes its repair text, so
    // one entry that cannot be moved does not end the sweep.
    void keepAside(const QString &subject, const QString &path, const QString &problem)
    {
        QString repair;
        if (m_repair) {
            try {
                repair = QStringLiteral("moved to ") + m_lostAndFound.keep(path, problem);
            } catch (const StoreError &error) {
                repair = QStringLiteral("not moved: ") + error.message();
            }
        }
        add(subject, problem, repair);
    }

    // Decides in this order: only report, keep for a swap not yet undone, leave to a running
    // import, remove. A lock taken here stays in `locks`, so a second entry of the same exam, say
    // a staging one after an old one, does not ask for it again.
    void leftoverFound(const QString &path, const QString &digest, const QSet<QString> &lockedDigests,
                       std::map<QString, std::unique_ptr<ExamLock>> &locks)
    {
        const QString problem = QStringLiteral("left by an import that did not finish");
        if (!m_repair) {
            add(QStringLiteral("entry ") + path, problem);
            return;
        }
        // Until the former files of a noted swap are back, any of its sets may be the row's.
        if (m_notedDigests.contains(digest)) {
            add(QStringLiteral("entry ") + path, problem, QStringLiteral("kept until the former files are back"));
            return;
        }
        // Only an operation that no longer runs leaves it: its lock is free.
        if (!lockedDigests.contains(digest) && !locks.count(digest)) {
            try {
                locks[digest] = SyncWait::wait(ExamLock::acquireDigest(digest, std::chrono::milliseconds(0)));
            } catch (const StoreError &) {
                add(QStringLiteral("entry ") + path, QStringLiteral("belongs to an import that is running"),
                    QStringLiteral("left alone"));
                return;
            }
        }
        QString repair = QStringLiteral("removed");
        try {
            StoreFiles::removeTree(path);
            KillPoint::reached("doctor: leftover removed");
        } catch (const StoreError &error) {
            repair = QStringLiteral("not removed: ") + error.message();
        }
        add(QStringLiteral("entry ") + path, problem, repair);
    }

    // One exam can yield several findings: when its stored text does not decode and the copy is no
    // help, that is reported and the copy is still checked. A problem with the copy ends the check
    // before the picture folder.
    void checkExam(const ExamList &exam, const std::optional<AesEcbCipher> &cipher)
    {
        const QString code = exam.exam_uniquecode.value_or(QString());
        const QString subject = QStringLiteral("exam ") + (code.isEmpty() ? QStringLiteral("row %1").arg(exam.id.value_or(0)) : code);
        const QString stored = exam.full_exam.value_or(QString());
        const QString copyPath = LibraryPaths::resolve(exam.exam_filename.value_or(QString()));
        // nullopt stands for "no path" and for "unreadable" alike; the emptiness of copyPath tells
        // them apart below.
        const std::optional<QByteArray> copyBytes = copyPath.isEmpty() ? std::nullopt : readWhole(copyPath);
        if (cipher && !decodes(*cipher, stored)) {
            if (copyBytes && restorableFrom(*cipher, QString::fromUtf8(*copyBytes), code)) {
                add(subject, QStringLiteral("its stored exam does not decode; its copy %1 does").arg(copyPath),
                    m_repair ? restoreFromCopy(exam, QString::fromUtf8(*copyBytes), copyPath) : QString());
                // The copy has just served as the source for the row, so comparing the two has no
                // more to tell.
                return;
            }
            add(subject, QStringLiteral("its stored exam does not decode"), m_repair ? QStringLiteral("kept") : QString());
        }

        QString problem;
        if (copyPath.isEmpty()) {
            problem = QStringLiteral("names no copy");
        } else if (!copyBytes) {
            problem = QStringLiteral("its copy %1 is missing or cannot be read").arg(copyPath);
        } else if (QString::fromUtf8(*copyBytes) != stored) {
            // Without a cipher decoding cannot be tried, and a differing copy is reported as
            // another text.
            problem = cipher && !decodes(*cipher, QString::fromUtf8(*copyBytes))
                ? QStringLiteral("its copy %1 does not decode").arg(copyPath)
                : QStringLiteral("its copy %1 holds another exam text than the row").arg(copyPath);
        }
        if (!problem.isEmpty()) {
            add(subject, problem, m_repair ? restoreInterruptedImport(code, copyPath, stored) : QString());
            return;
        }
        const QString imagePath = LibraryPaths::resolve(exam.exam_imagepath.value_or(QString()));
        // A row that names no picture folder gets no finding; one whose path is a plain file does.
        if (!imagePath.isEmpty() && !QFileInfo(imagePath).isDir())
            add(subject, QStringLiteral("its picture folder %1 is missing").arg(imagePath),
                m_repair ? QStringLiteral("kept; importing the exam again fetches the pictures") : QString());
    }

    // The copy decodes to an exam of the row's unique code.
    static bool restorableFrom(const AesEcbCipher &cipher, const QString &copyText, const QString &code)
    {
        try {
            const Exam copy = AxoHandle::jsonDecode(cipher, copyText);
            // Only the copy's code is trimmed. The test for an empty code matters because a copy
            // without a code would otherwise match a row without one and overwrite it.
            return !code.isEmpty() && copy.UniqueCode.value_or(QString()).trimmed() == code;
        } catch (const std::exception &) {
            return false;
        }
    }

    // The row takes the copy's text and what the import takes from it.
    static QString restoreFromCopy(const ExamList &exam, const QString &copyText, const QString &copyPath)
    {
        try {
            EncryptUtils::initAes(AppSettings::current().examKey);
            const Exam copy = AxoHandle::jsonDecode(EncryptUtils::currentCipher(), copyText);
            SqliteStatement update(DbHelper::instance().database(),
                                   QStringLiteral("UPDATE exam_list SET full_exam = ?, exam_code = ?, exam_title = ?,"
                                                  " exam_version = ?, exam_length = ? WHERE id = ?"));
            // A field the copy lacks goes in as an invalid QVariant, which keeps it apart from an
            // empty string.
            const auto text = [](const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); };
            // full_exam takes the copy's text unchanged, so the next examination finds row and
            // copy equal. exam_length is the number of questions: a copy with 60 of them stores
            // 60.
            update.bind({copyText, text(copy.ExamCode), text(copy.ExamTitle), text(copy.ExamVersion),
                         qint64(copy.Questions.size()), exam.id.value_or(0)});
            update.execute();
            return QStringLiteral("restored from its copy %1").arg(copyPath);
        } catch (const std::exception &error) {
            return QStringLiteral("not restored: ") + QString::fromUtf8(error.what());
        }
    }

    // An import killed inside its swap leaves the row as it was but its copy (and pictures) set
    // aside as ".old-<digest>-...": they go back, and what the import had placed is kept aside.
    QString restoreInterruptedImport(const QString &code, const QString &copyPath, const QString &stored)
    {
        // The code becomes a folder name below and copyPath the target of a rename, so both have
        // to stay within the library's roots. Otherwise nothing is moved and the finding only
        // names the exam.
        if (code.isEmpty() || !FileHelper::isSafeUniqueCode(code) || !FileHelper::isDirectlyInside(copyPath, m_examRoot))
            return QStringLiteral("kept, named here");
        const QString prefix = QStringLiteral(".old-%1-").arg(ExamLock::digestOf(code));
        const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QString formerCopy;
        // Several entries can carry this exam's digest. The row was not changed by the unfinished
        // import, so the former copy is the entry whose text equals the row's; folders and
        // unreadable entries fail in readWhole() and are passed over.
        for (const QString &name : QDir(m_examRoot).entryList({prefix + QLatin1Char('*')}, filters)) {
            const QString path = QDir(m_examRoot).filePath(name);
            const auto bytes = readWhole(path);
            if (bytes && QString::fromUtf8(*bytes) == stored) {
                formerCopy = path;
                break;
            }
        }
        // With no entry matching the row, nothing shows which state the pictures belong to, so
        // they are not touched either.
        if (formerCopy.isEmpty())
            return QStringLiteral("kept, named here");
        try {
            const QString why = QStringLiteral("placed by an import of %1 that did not finish").arg(code);
            // The pictures first: while the copy is not back a repair run again finds this
            // import's former copy and does the rest.
            const QStringList formerPictures = QDir(m_imageRoot).entryList({prefix + QLatin1Char('*')}, filters);
            if (!formerPictures.isEmpty()) {
                const QString pictures = QDir(m_imageRoot).filePath(code);
                // The place must be free before the rename, and what the import put there is kept.
                // A dangling link is caught by isSymLink() alone.
                if (QFileInfo(pictures).exists() || QFileInfo(pictures).isSymLink())
                    m_lostAndFound.keep(pictures, why);
                StoreFiles::rename(QDir(m_imageRoot).filePath(formerPictures.first()), pictures);
                KillPoint::reached("doctor: former pictures put back");
            }
            if (QFileInfo(copyPath).exists() || QFileInfo(copyPath).isSymLink())
                m_lostAndFound.keep(copyPath, why);
            // The last step: once this name is gone from the ".old-" entries, row and copy agree
            // and a later repair has nothing to put back here.
            StoreFiles::rename(formerCopy, copyPath);
            return QStringLiteral("put back the copy%1 of before an import that did not finish")
                .arg(formerPictures.isEmpty() ? QString() : QStringLiteral(" and pictures"));
        } catch (const StoreError &error) {
            return QStringLiteral("not put back: ") + error.message();
        }
    }

    bool m_repair;
    QSet<QString> m_notedDigests; // exams whose noted swap is not undone: their sets stay
    QString m_examRoot;
    QString m_imageRoot;
    LostAndFound m_lostAndFound;
};

} // namespace

// Lies beside "axodata" and not inside it, so checkFolders() does not come across what earlier
// repairs set aside.
QString LibraryDoctor::lostAndFoundDirectory()
{
    return QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("lost+found"));
}

QCoro::Task<QList<LibraryDoctor::Finding>> LibraryDoctor::examine(bool repair)
{
    // A fresh library is the program's to make, not a repair's.
    const QString database = DbHelper::databasePath();
    // Comes before the first use of DbHelper::instance() here, so a missing database ends in an
    // error before anything is opened.
    if (!QFileInfo(database).isFile())
        throw StoreError(QStringLiteral("no database at %1").arg(database));
    DbHelper &db = DbHelper::instance();
    // Asked even when only reporting, since the exam locks and the transaction are taken either
    // way.
    db.requireWritable();
    // Every exam that has a row, and every one whose import left entries: locked first (as an
    // import or deletion locks), then the database's write lock, so no swap runs meanwhile.
    QSet<QString> digests;
    for (const ExamRow &row : storedPaths(QStringLiteral("exam_list"))) {
        if (!row.code.isEmpty())
            digests.insert(ExamLock::digestOf(row.code));
    }
    QStringList ordered(digests.begin(), digests.end());
    // A QSet has no dependable order. Sorting makes two processes that take several of these locks
    // take them in the same order, so neither waits for one the other holds.
    ordered.sort();
    // Declared before the transaction and so destroyed after it: the exams stay locked until the
    // database is let go, on an exception too.
    std::map<QString, std::unique_ptr<ExamLock>> locks;
    // The patience counts for each lock, not for all together: three busy exams can take nearly 90
    // seconds. This happens before the first check, so a lock that is not won leaves the library
    // unchanged.
    for (const QString &digest : ordered)
        locks[digest] = co_await ExamLock::acquireDigest(digest, lockPatience);

    Examination examination(repair);
    // Covers the rows only. Files the checks move or remove stay that way even if the commit below
    // is not reached.
    DbTransaction transaction(db);
    examination.checkDatabase();
    examination.checkPendingSwaps(locks);
    examination.checkMoved();
    examination.checkRows();
    examination.checkFolders(digests, locks);
    KillPoint::reached("doctor: before commit");
    transaction.commit();
    co_return examination.findings;
}
