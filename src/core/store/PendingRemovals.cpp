// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/PendingRemovals.h"

#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QDebug>
#include <QFileInfo>
#include <QMap>

#include <memory>

// Carries out the file side of deleting an exam in steps that can be undone or finished later.
// hide() commits one row for each path and only then renames the files, so a renamed file can be
// traced back through its row. Afterwards restore() undoes the renames, or removeEntry() deletes
// the hidden entries and forget() drops their rows. recover() reads leftover rows, groups them by
// exam, and chooses between the same two outcomes by asking whether the exam is still in
// exam_list.
const QString PendingRemovals::tableName = QStringLiteral("pending_removals");
const QString PendingRemovals::hiddenPrefix = QStringLiteral(".removing-");

namespace {

void logRemoval(const QString &line)
{
    qDebug().noquote() << QStringLiteral("pending removals: ") + line;
}

// Both names lie directly inside the same root (the exam root or the image root), and the
// hidden one is one of ours.
bool acceptable(const QString &path, const QString &hidden)
{
    if (!QFileInfo(hidden).fileName().startsWith(PendingRemovals::hiddenPrefix))
        return false;
    for (const QString &root : {FileHelper::AxoFilePath(), FileHelper::AxoImgsFilePath()}) {
        if (FileHelper::isDirectlyInside(hidden, root) && FileHelper::isDirectlyInside(path, root))
            return true;
    }
    return false;
}

bool present(const QString &path)
{
    // exists() follows links and is false for a link whose target is missing; isSymLink() still
    // counts such a link as an entry that occupies the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QList<PendingRemovals::Entry> PendingRemovals::hide(const QString &uniqueCode, const QStringList &paths)
{
    DbHelper &helper = DbHelper::instance();
    const QSqlDatabase db = helper.database();
    QList<Entry> entries;
    {
        // The block ends the transaction before the first rename. Renaming earlier could leave a
        // hidden file that no committed row explains if the process were killed.
        DbTransaction transaction(helper);
        SqliteStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS pending_removals (id INTEGER PRIMARY KEY,"
                                           " exam_uniquecode TEXT NOT NULL, path TEXT NOT NULL,"
                                           " hidden_path TEXT NOT NULL)"))
            .execute();
        for (const QString &path : paths) {
            const QFileInfo info(path);
            Entry entry;
            entry.path = path;
            // The hidden name is chosen in the entry's own folder, so the later rename never has
            // to move data to another folder or file system.
            entry.hidden = StoreFiles::unusedName(info.absolutePath(), hiddenPrefix, QString());
            SqliteStatement insert(db, QStringLiteral("INSERT INTO pending_removals (exam_uniquecode, path, hidden_path)"
                                                      " VALUES (?, ?, ?)"));
            insert.bind({uniqueCode, entry.path, entry.hidden});
            insert.execute();
            entry.id = insert.lastInsertId();
            entries.append(entry);
        }
        transaction.commit();
    }
    // Collects the entries renamed so far, so its size is also the index of the first one that was
    // not. If the second of three renames throws, it holds one entry: restore() puts that back,
    // and mid(1) gives the second and third, whose files never moved and which only need their
    // rows dropped.
    QList<Entry> hidden;
    try {
        for (const Entry &entry : entries) {
            StoreFiles::rename(entry.path, entry.hidden);
            hidden.append(entry);
        }
    } catch (const StoreError &) {
        restore(hidden);
        for (const Entry &entry : entries.mid(hidden.size()))
            forget(entry.id);
        throw;
    }
    return entries;
}

void PendingRemovals::restore(const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        try {
            // The rename needs the original name to be free, so it does not replace something that
            // has taken the name since. When the rename throws, forget() is skipped and the row
            // stays for recover(), while the loop goes on with the next entry.
            if (!present(entry.path) && present(entry.hidden))
                StoreFiles::rename(entry.hidden, entry.path);
            forget(entry.id);
        } catch (const StoreError &error) {
            logRemoval(QStringLiteral("cannot put back %1: %2").arg(entry.path, error.message()));
        }
    }
}

QString PendingRemovals::removeEntry(const QString &path)
{
    try {
        const QFileInfo info(path);
        // isDir() is also true for a link to a folder. The second test sends such a link to
        // removeFile() instead of having removeTree() work on the folder it points to.
        if (info.isDir() && !info.isSymLink())
            StoreFiles::removeTree(path);
        else
            StoreFiles::removeFile(path);
    } catch (const StoreError &error) {
        return error.message();
    }
    return QString();
}

void PendingRemovals::forget(qint64 id)
{
    SqliteStatement statement(DbHelper::instance().database(), QStringLiteral("DELETE FROM pending_removals WHERE id = ?"));
    statement.bind({id});
    statement.execute();
}

void PendingRemovals::recover()
{
    try {
        DbHelper &helper = DbHelper::instance();
        if (helper.isReadOnly())
            return;
        const QSqlDatabase db = helper.database();
        if (!SqliteStatement::tableExists(db, PendingRemovals::tableName))
            return;
        // All rows are read before any is acted on, and the block closes the reading statement
        // before forget() deletes from the same table. Grouping by exam means each lock is taken
        // once for all the exam's entries.
        QMap<QString, QList<Entry>> byExam;
        {
            SqliteStatement rows(db, QStringLiteral("SELECT id, exam_uniquecode, path, hidden_path FROM pending_removals ORDER BY id"));
            while (rows.step()) {
                const Entry entry{rows.value(0).toLongLong(), rows.value(2).toString(), rows.value(3).toString()};
                byExam[rows.value(1).toString()].append(entry);
            }
        }
        for (auto exam = byExam.cbegin(); exam != byExam.cend(); ++exam) {
            // A deletion under way in another process holds the lock and finishes by itself.
            const std::unique_ptr<ExamLock> lock = ExamLock::tryAcquire(exam.key());
            if (!lock)
                continue;
            // Asked only once the lock is held, so a deletion that was still running cannot make
            // the answer stale.
            SqliteStatement listed(db, QStringLiteral("SELECT 1 FROM exam_list WHERE exam_uniquecode = ?"));
            listed.bind({exam.key()});
            const bool stillListed = listed.step();
            for (const Entry &entry : exam.value()) {
                try {
                    if (!acceptable(entry.path, entry.hidden)) {
                        logRemoval(QStringLiteral("refused %1 (%2): not an entry of the exam root or the image root")
                                .arg(entry.hidden, entry.path));
                    } else if (stillListed && !present(entry.path) && present(entry.hidden)) {
                        StoreFiles::rename(entry.hidden, entry.path);
                        logRemoval(QStringLiteral("put back %1").arg(entry.path));
                    } else if (present(entry.hidden)) {
                        // Reached when the exam is gone, or when it is listed but its original
                        // name is occupied as well.
                        const QString failure = removeEntry(entry.hidden);
                        if (!failure.isEmpty()) {
                            logRemoval(failure);
                            // Skips forget(), so the row survives and the next recover() tries
                            // this entry again.
                            continue;
                        }
                        logRemoval(QStringLiteral("removed %1 (was %2)").arg(entry.hidden, entry.path));
                    }
                    // Also reached when nothing exists under the hidden name: the process was
                    // killed before the rename, or after the removal but before its row was
                    // dropped.
                    forget(entry.id);
                } catch (const StoreError &error) {
                    logRemoval(error.message());
                }
            }
        }
    } catch (const StoreError &error) {
        logRemoval(error.message());
    }
}
