// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/PendingSwaps.h"

#include "core/common/KillPoint.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/LibraryPaths.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Journals the file moves of an import and, after an interrupted one, brings files and database
// back into agreement. note() commits a row before anything moves; recover() reads the exam's
// rows, checks the names in them, and asks whether exam_list already has the new row. If so, the
// former files are removed, otherwise they are put back and the new copy is deleted. Files are
// recognised by identity() rather than by name, since a kill can leave a set under any of several
// names. A row is dropped last, so an interrupted recovery starts again from the same note.
const QString PendingSwaps::tableName = QStringLiteral("pending_swaps");

namespace {

// notedSwaps() reads these by position, from id at 0 to new_import_date at 11, so a change of
// order here must be matched there.
const QString columns = QStringLiteral("id, exam_uniquecode, image_directory, staged_images, images_aside, former_images,"
                                       " new_images, copy_path, copy_aside, staged_copy, new_copy, new_import_date");

void logSwap(const QString &line)
{
    qDebug().noquote() << QStringLiteral("pending swaps: ") + line;
}

QList<PendingSwaps::Swap> notedSwaps(const QString &uniqueCode)
{
    QList<PendingSwaps::Swap> swaps;
    const QSqlDatabase db = DbHelper::instance().database();
    if (!SqliteStatement::tableExists(db, PendingSwaps::tableName))
        return swaps;
    // A null code means the notes of every exam. An empty but non-null one is still a filter, so
    // the test has to be isNull(), here and at the bind below.
    const QString where = uniqueCode.isNull() ? QString() : QStringLiteral(" WHERE exam_uniquecode = ?");
    SqliteStatement rows(db, QStringLiteral("SELECT %1 FROM pending_swaps%2 ORDER BY id").arg(columns, where));
    if (!uniqueCode.isNull())
        rows.bind({uniqueCode});
    while (rows.step()) {
        // Only path columns go through resolve(). The identities in columns 5, 6 and 10 are device
        // and inode text and must be taken as stored.
        const auto text = [&rows](int column) { return LibraryPaths::resolve(rows.value(column).toString()); };
        PendingSwaps::Swap swap;
        swap.id = rows.value(0).toLongLong();
        swap.uniqueCode = rows.value(1).toString();
        swap.imageDirectory = text(2);
        swap.stagedImages = text(3);
        swap.imagesAside = text(4);
        swap.formerImages = rows.value(5).toString();
        swap.newImages = rows.value(6).toString();
        swap.copyPath = text(7);
        swap.copyAside = text(8);
        swap.stagedCopy = text(9);
        swap.newCopy = rows.value(10).toString();
        swap.newImportDate = rows.value(11).toLongLong();
        swaps.append(swap);
    }
    return swaps;
}

// The journal names only entries of the exam: its picture folder and hidden names of an import
// of it in the image root, its copy and hidden names in the exam root.
void requireAcceptable(const PendingSwaps::Swap &swap)
{
    const QString examRoot = FileHelper::AxoFilePath();
    const QString imageRoot = FileHelper::AxoImgsFilePath();
    // A hidden name has to start with a dot and contain the digest of this exam's code between two
    // hyphens, as the names parkingName() builds do. A hidden name made for another exam is
    // therefore turned down even in the right folder.
    const QString hidden = QStringLiteral("-%1-").arg(ExamLock::digestOf(swap.uniqueCode));
    const auto ours = [&hidden](const QString &path, const QString &root) {
        const QString name = QFileInfo(path).fileName();
        return FileHelper::isDirectlyInside(path, root) && name.startsWith(QLatin1Char('.')) && name.contains(hidden);
    };
    // No folder for the code makes the whole check fail before the optional is read. An empty
    // copyPath or stagedCopy is accepted, since it means there is no such copy.
    const std::optional<QString> pictures = FileHelper::examImageDirectory(swap.uniqueCode);
    const bool fine = pictures && LibraryPaths::comparable(*pictures) == LibraryPaths::comparable(swap.imageDirectory)
        && ours(swap.stagedImages, imageRoot) && ours(swap.imagesAside, imageRoot)
        && (swap.copyPath.isEmpty() || (FileHelper::isDirectlyInside(swap.copyPath, examRoot) && ours(swap.copyAside, examRoot)))
        && (swap.stagedCopy.isEmpty() || ours(swap.stagedCopy, examRoot));
    if (!fine)
        throw StoreError(QStringLiteral("the noted swap %1 of %2 names entries outside the exam's").arg(swap.id).arg(swap.uniqueCode));
}

// Somewhere to park a folder beside the others: the staged name when it is free.
QString parkingName(const PendingSwaps::Swap &swap)
{
    // The staged name can be taken by the former pictures, when the two folders were exchanged,
    // and parking over them would endanger what is being recovered.
    if (!LibraryPaths::present(swap.stagedImages))
        return swap.stagedImages;
    return StoreFiles::unusedName(QFileInfo(swap.stagedImages).absolutePath(),
                                  QStringLiteral(".staging-%1-").arg(ExamLock::digestOf(swap.uniqueCode)), QString());
}

// The former pictures back at the exam's folder; the new ones under a staging name.
bool putBackPictures(const PendingSwaps::Swap &swap)
{
    if (swap.formerImages.isEmpty()) {
        // There were none: new pictures at the folder go back to a staging name.
        if (!swap.newImages.isEmpty() && PendingSwaps::identity(swap.imageDirectory) == swap.newImages) {
            StoreFiles::rename(swap.imageDirectory, parkingName(swap));
            return true;
        }
        return false;
    }
    QString former;
    // The former folder can be in three places: never moved, set aside, or under the staged name
    // after an exchange. Renaming keeps device and inode, so the noted identity finds it in each.
    for (const QString &candidate : {swap.imageDirectory, swap.imagesAside, swap.stagedImages}) {
        if (PendingSwaps::identity(candidate) == swap.formerImages) {
            former = candidate;
            break;
        }
    }
    if (former.isEmpty()) {
        logSwap(QStringLiteral("the former pictures of %1 are gone").arg(swap.uniqueCode));
        return false;
    }
    if (former == swap.imageDirectory)
        return false;
    // With the exam's folder name free, one rename is enough. This is also the state a kill
    // between the two renames at the end of this method leaves, so a second run ends here.
    if (!LibraryPaths::present(swap.imageDirectory)) {
        StoreFiles::rename(former, swap.imageDirectory);
        return true;
    }
    // An exchange trades both names at once, so the exam's folder name is never vacant. Only when
    // it reports false are the new pictures parked first and the former ones renamed after them.
    if (StoreFiles::exchange(former, swap.imageDirectory))
        return true;
    StoreFiles::rename(swap.imageDirectory, parkingName(swap));
    KillPoint::reached("recovery: new pictures set aside");
    StoreFiles::rename(former, swap.imageDirectory);
    return true;
}

// The former copy back under its name; a second name of it goes.
bool putBackCopy(const PendingSwaps::Swap &swap)
{
    if (swap.copyPath.isEmpty() || !LibraryPaths::present(swap.copyAside))
        return false;
    const QString atCopy = PendingSwaps::identity(swap.copyPath);
    // Equal identities mean two hard links to one file. The former copy is already at copyPath, so
    // dropping the aside name loses no data.
    if (atCopy == PendingSwaps::identity(swap.copyAside)) {
        StoreFiles::removeFile(swap.copyAside);
        return false;
    }
    // The rename below goes ahead only when copyPath is vacant or holds the new copy. A file of
    // unknown origin stops the recovery instead of being replaced, and the note stays.
    if (!atCopy.isEmpty() && atCopy != swap.newCopy)
        throw StoreError(QStringLiteral("%1 is neither the former nor the new copy of %2").arg(swap.copyPath, swap.uniqueCode));
    StoreFiles::rename(swap.copyAside, swap.copyPath);
    return true;
}

// The new copy, wherever the swap had put it: no row names it.
void removeNewCopy(const PendingSwaps::Swap &swap)
{
    // Without this return, a path with nothing there would have an empty identity equal to the
    // empty newCopy and count as a match.
    if (swap.newCopy.isEmpty())
        return;
    // The note does not record the new copy's final name, so the whole exam root is searched by
    // identity, hidden files included because staged names start with a dot. The staged copy may
    // be listed twice; once removed, its identity is empty and no longer matches.
    const QDir examRoot(FileHelper::AxoFilePath());
    QStringList paths{swap.stagedCopy};
    for (const QString &name : examRoot.entryList(QDir::Files | QDir::Hidden | QDir::System))
        paths.append(examRoot.filePath(name));
    for (const QString &path : paths) {
        if (!path.isEmpty() && PendingSwaps::identity(path) == swap.newCopy)
            StoreFiles::removeFile(path);
    }
}

// True when the exam's row is the one the swap inserts: its commit happened.
bool newRowInPlace(const PendingSwaps::Swap &swap)
{
    // The former and the new row share the same unique code, so the import date is what tells them
    // apart.
    SqliteStatement rows(DbHelper::instance().database(),
                         QStringLiteral("SELECT 1 FROM exam_list WHERE exam_uniquecode = ? AND exam_import_date = ?"));
    rows.bind({swap.uniqueCode, swap.newImportDate});
    return rows.step();
}

bool namedByARow(const QString &path)
{
    // Stored names are resolved and brought to comparable form before the test, so two spellings
    // of one place match. SQL equality on the raw column would miss that, hence the loop over all
    // rows.
    const QString place = LibraryPaths::comparable(path);
    SqliteStatement rows(DbHelper::instance().database(), QStringLiteral("SELECT CAST(exam_filename AS TEXT) FROM exam_list"));
    while (rows.step()) {
        if (LibraryPaths::comparable(LibraryPaths::resolve(rows.value(0).toString())) == place)
            return true;
    }
    return false;
}

// The new row is in place: the former pictures and copy go, wherever the swap had put them.
void removeFormerFiles(const PendingSwaps::Swap &swap)
{
    // The exam's own folder is not a candidate, as it belongs to the new row now. The emptiness
    // test matters because an absent candidate also has an empty identity and would match.
    if (!swap.formerImages.isEmpty()) {
        for (const QString &candidate : {swap.imagesAside, swap.stagedImages}) {
            if (PendingSwaps::identity(candidate) == swap.formerImages)
                StoreFiles::removeTree(candidate);
        }
    }
    KillPoint::reached("recovery: former pictures removed");
    if (swap.copyPath.isEmpty())
        return;
    // copyAside serves as the reference for spotting the former copy under copyPath, so it is
    // removed last. After a kill between the two removals, a second run still has what it needs to
    // finish.
    const QString former = PendingSwaps::identity(swap.copyAside);
    if (!former.isEmpty() && PendingSwaps::identity(swap.copyPath) == former && !namedByARow(swap.copyPath))
        StoreFiles::removeFile(swap.copyPath); // its own name, beside the new copy under another
    StoreFiles::removeFile(swap.copyAside);
}

} // namespace

QString PendingSwaps::identity(const QString &path)
{
    struct stat status;
    // lstat() looks at a link itself, not its target. Any failure gives the empty text, not just a
    // missing entry, so callers must rule out empty before taking two equal identities for the
    // same file. Device 2049 and inode 131 give "2049:131".
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

void PendingSwaps::note(Swap &swap)
{
    DbHelper &helper = DbHelper::instance();
    const QSqlDatabase db = helper.database();
    // Creating the table and inserting the row commit together. The import may move files only
    // after this returns, as recover() knows nothing of moves without a committed note.
    DbTransaction transaction(helper);
    SqliteStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS pending_swaps (id INTEGER PRIMARY KEY,"
                                       " exam_uniquecode TEXT NOT NULL, image_directory TEXT NOT NULL,"
                                       " staged_images TEXT NOT NULL, images_aside TEXT NOT NULL,"
                                       " former_images TEXT NOT NULL, new_images TEXT NOT NULL, copy_path TEXT NOT NULL,"
                                       " copy_aside TEXT NOT NULL, staged_copy TEXT NOT NULL, new_copy TEXT NOT NULL,"
                                       " new_import_date INTEGER NOT NULL)"))
        .execute();
    SqliteStatement insert(db, QStringLiteral("INSERT INTO pending_swaps (exam_uniquecode, image_directory, staged_images,"
                                              " images_aside, former_images, new_images, copy_path, copy_aside, staged_copy,"
                                              " new_copy, new_import_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bind({swap.uniqueCode, swap.imageDirectory, swap.stagedImages, swap.imagesAside, swap.formerImages,
                 swap.newImages, swap.copyPath, swap.copyAside, swap.stagedCopy, swap.newCopy, swap.newImportDate});
    insert.execute();
    swap.id = insert.lastInsertId();
    transaction.commit();
}

void PendingSwaps::forget(qint64 id)
{
    SqliteStatement statement(DbHelper::instance().database(), QStringLiteral("DELETE FROM pending_swaps WHERE id = ?"));
    statement.bind({id});
    statement.execute();
}

bool PendingSwaps::pending(const QString &uniqueCode)
{
    // A null code would ask about all exams, so callers need to pass a real one.
    return !notedSwaps(uniqueCode).isEmpty();
}

QStringList PendingSwaps::notedExams()
{
    QStringList codes;
    // The null text asks for all notes. An exam with several notes is listed once, at the place of
    // its oldest.
    for (const Swap &swap : notedSwaps(QString())) {
        if (!codes.contains(swap.uniqueCode))
            codes.append(swap.uniqueCode);
    }
    return codes;
}

QStringList PendingSwaps::recover(const QString &uniqueCode)
{
    QStringList done;
    for (const Swap &swap : notedSwaps(uniqueCode)) {
        // Checked before this swap touches any file. A throw here or in a later step leaves this
        // note and those after it in the table, while swaps already finished stay finished.
        requireAcceptable(swap);
        if (newRowInPlace(swap)) {
            removeFormerFiles(swap);
            forget(swap.id);
            logSwap(QStringLiteral("removed the former files of %1").arg(swap.uniqueCode));
            done.append(QStringLiteral("removed the former copy and pictures an import that did not finish had replaced"));
            continue;
        }
        // The former files go back before the new copy is deleted, and the note goes last. A kill
        // at any point then leaves a file too many rather than one too few, and the next run picks
        // up from the note.
        const bool pictures = putBackPictures(swap);
        KillPoint::reached("recovery: pictures put back");
        const bool copy = putBackCopy(swap);
        KillPoint::reached("recovery: copy put back");
        removeNewCopy(swap);
        KillPoint::reached("recovery: new copy removed");
        forget(swap.id);
        logSwap(QStringLiteral("put back the former files of %1").arg(swap.uniqueCode));
        // The flags say whether this run moved something. Pictures alone give "put back the
        // pictures of before...", while a rerun that finds both sets in place reports just that.
        if (pictures || copy)
            done.append(QStringLiteral("put back the %1 of before an import that did not finish")
                            .arg(pictures && copy ? QStringLiteral("copy and pictures")
                                                  : pictures ? QStringLiteral("pictures") : QStringLiteral("copy")));
        else
            done.append(QStringLiteral("the former files of an import that did not finish were in place"));
    }
    return done;
}

void PendingSwaps::recoverAll()
{
    try {
        DbHelper &helper = DbHelper::instance();
        if (helper.isReadOnly())
            return;
        // The codes are gathered without a lock, but recover() reads the notes again once the lock
        // is held, so a swap another process finished in between is no longer acted on.
        for (const QString &code : notedExams()) {
            // An import under way in another process holds the lock and finishes by itself.
            const std::unique_ptr<ExamLock> lock = ExamLock::tryAcquire(code);
            if (!lock)
                continue;
            // Caught for each exam, so one whose files cannot be sorted out does not keep the
            // others from being recovered.
            try {
                recover(code);
            } catch (const StoreError &error) {
                logSwap(error.message());
            }
        }
    } catch (const StoreError &error) {
        logSwap(error.message());
    }
}
