// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamDeletionPolicy.h"

#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamLock.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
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

// Runs on a worker: empty text, or why the directory could not be removed completely.
QString removeDirectory(const QString &directory)
{
    try {
        StoreFiles::removeTree(directory);
    } catch (const StoreError &error) {
        return error.message();
    }
    return QString();
}

void leaveAlone(ExamDeletionResult &result, const QString &path, const QString &root)
{
    qDebug().noquote() << QStringLiteral("delete exam: left %1 alone, it is not inside %2").arg(path, root);
    result.leftAlone.append(path);
}

void appendOnce(QStringList &paths, const QString &path)
{
    if (!path.isEmpty() && !paths.contains(path))
        paths.append(path);
}

void deleteStoredCopy(const QString &path, ExamDeletionResult &result)
{
    const QString examRoot = FileHelper::AxoFilePath();
    if (!FileHelper::isDirectlyInside(path, examRoot)) {
        leaveAlone(result, path, examRoot);
        return;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        result.leftBehind.append(path + QStringLiteral(": a directory, not a stored exam file"));
        return;
    }
    const bool present = info.isFile();
    FileHelper::DeleteFile(path);
    result.examFileDeleted = result.examFileDeleted || present;
}

QCoro::Task<> deleteImageDirectory(QString path, ExamDeletionResult *result)
{
    if (!QFileInfo(path).isDir())
        co_return;
    const QString imageRoot = FileHelper::AxoImgsFilePath();
    if (!FileHelper::isDirectlyInside(path, imageRoot)) {
        leaveAlone(*result, path, imageRoot);
        co_return;
    }
    const QString error = co_await QtConcurrent::run(&removeDirectory, path);
    if (!error.isEmpty())
        throw StoreError(error);
    result->imageDirectoryDeleted = true;
}

QCoro::Task<> deleteFiles(QStringList files, QStringList directories, ExamDeletionResult *result)
{
    for (const QString &file : files)
        deleteStoredCopy(file, *result);
    for (const QString &directory : directories)
        co_await deleteImageDirectory(directory, result);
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

    if (!plan.examUniqueCode.isEmpty())
        co_await probeRowDeletion(db, plan.examUniqueCode);

    std::optional<QString> failure;
    try {
        co_await deleteFiles(files, directories, &result);
    } catch (const StoreError &error) {
        failure = error.message();
    }
    if (failure) {
        if (!plan.examUniqueCode.isEmpty())
            *failure += QStringLiteral("; the exam stays in the library, and deleting it again removes the rest");
        throw StoreError(*failure);
    }

    if (!plan.examUniqueCode.isEmpty()) {
        // Both tables in one step; nothing else runs on this connection meanwhile (the
        // repository's tasks complete without waiting).
        DbTransaction transaction(db);
        result.examRows = co_await ExamRepository::instance().deleteExam(plan.examUniqueCode);
        result.historyRows = co_await ExamRepository::instance().deleteExamHistory(plan.examUniqueCode);
        transaction.commit();
    }
    co_return result;
}
