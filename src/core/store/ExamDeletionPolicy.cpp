// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamDeletionPolicy.h"

#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamLock.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "core/store/LibraryPaths.h"
#include "core/store/PendingRemovals.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <chrono>
#include <optional>

namespace {

// How long a deletion waits for an import of the same exam to finish.
constexpr std::chrono::seconds lockPatience(30);

void leaveAlone(ExamDeletionResult &result, const QString &path, const QString &root)
{
    qDebug().noquote() << QStringLiteral("delete exam: left %1 alone, it is not inside %2").arg(path, root);
    result.leftAlone.append(path);
}

// A stored path, read where the library now is.
void appendOnce(QStringList &paths, const QString &storedPath)
{
    const QString path = LibraryPaths::resolve(storedPath);
    if (!path.isEmpty() && !paths.contains(path))
        paths.append(path);
}

// The copies and folders of the exam that are there and may be removed; the others are noted in
// the result.
QStringList removablePaths(const QStringList &files, const QStringList &directories, ExamDeletionResult &result)
{
    QStringList paths;
    const QString examRoot = FileHelper::AxoFilePath();
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!FileHelper::isDirectlyInside(file, examRoot))
            leaveAlone(result, file, examRoot);
        else if (info.isDir())
            result.leftBehind.append(file + QStringLiteral(": a directory, not a stored exam file"));
        else if (info.isFile())
            paths.append(file);
    }
    const QString imageRoot = FileHelper::AxoImgsFilePath();
    for (const QString &directory : directories) {
        if (!QFileInfo(directory).isDir())
            continue;
        if (!FileHelper::isDirectlyInside(directory, imageRoot))
            leaveAlone(result, directory, imageRoot);
        else
            paths.append(directory);
    }
    return paths;
}

void noteRemoved(ExamDeletionResult &result, const QStringList &files, const QString &path)
{
    if (files.contains(path))
        result.examFileDeleted = true;
    else
        result.imageDirectoryDeleted = true;
}

// The rows must be removable before any file goes (a database that refuses writes would
// otherwise leave an exam without its files): their deletion is tried and rolled back.
QCoro::Task<> probeRowDeletion(DbHelper &db, QString uniqueCode)
{
    DbTransaction probe(db);
    co_await ExamRepository::instance().deleteExam(uniqueCode);
    co_await ExamRepository::instance().deleteExamHistory(uniqueCode);
}

} // namespace

ExamDeletionPlan buildExamDeletionPlan(const ExamList &record)
{
    return ExamDeletionPlan{
        record.exam_uniquecode.value_or(QString()),
        record.exam_filename.value_or(QString()),
        record.exam_imagepath.value_or(QString()),
    };
}

QCoro::Task<ExamDeletionResult> deleteExamWithStrategyC(ExamList record)
{
    const ExamDeletionPlan plan = buildExamDeletionPlan(record);
    ExamDeletionResult result;
    QStringList files;
    QStringList directories;
    appendOnce(files, plan.examFilePath);
    appendOnce(directories, plan.imageDirectoryPath);

    DbHelper &db = DbHelper::instance();
    std::unique_ptr<ExamLock> lock;
    if (!plan.examUniqueCode.isEmpty()) {
        db.requireWritable();
        lock = co_await ExamLock::acquire(plan.examUniqueCode, lockPatience);
        if (const std::optional<ExamList> current = db.queryReadableExamByUniqueCode(plan.examUniqueCode)) {
            appendOnce(files, current->exam_filename.value_or(QString()));
            appendOnce(directories, current->exam_imagepath.value_or(QString()));
        }
    }

    if (plan.examUniqueCode.isEmpty()) {
        // Without a unique code there are no rows to keep in step with the files.
        for (const QString &path : removablePaths(files, directories, result)) {
            const QString error = co_await QtConcurrent::run(&PendingRemovals::removeEntry, path);
            if (!error.isEmpty())
                throw StoreError(error);
            noteRemoved(result, files, path);
        }
        co_return result;
    }

    co_await probeRowDeletion(db, plan.examUniqueCode);
    const QStringList paths = removablePaths(files, directories, result);
    // Hidden and journalled first: until the rows are gone a kill or a failure puts them back.
    const QList<PendingRemovals::Entry> entries = PendingRemovals::hide(plan.examUniqueCode, paths);
    try {
        // Both tables in one step; nothing else runs on this connection meanwhile (the
        // repository's tasks complete without waiting).
        DbTransaction transaction(db);
        result.examRows = co_await ExamRepository::instance().deleteExam(plan.examUniqueCode);
        result.historyRows = co_await ExamRepository::instance().deleteExamHistory(plan.examUniqueCode);
        transaction.commit();
    } catch (const StoreError &) {
        PendingRemovals::restore(entries);
        throw;
    }
    for (const PendingRemovals::Entry &entry : entries) {
        const QString error = co_await QtConcurrent::run(&PendingRemovals::removeEntry, entry.hidden);
        if (!error.isEmpty()) {
            result.leftBehind.append(entry.path + QStringLiteral(": ") + error
                                     + QStringLiteral("; removed when the library is opened next"));
            continue;
        }
        PendingRemovals::forget(entry.id);
        noteRemoved(result, files, entry.path);
    }
    co_return result;
}
