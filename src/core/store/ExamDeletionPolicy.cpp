#include "core/store/ExamDeletionPolicy.h"

#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace {

bool removeDirectory(const QString &directory)
{
    return QDir(directory).removeRecursively();
}

void leaveAlone(ExamDeletionResult &result, const QString &path, const QString &root)
{
    qDebug().noquote() << QStringLiteral("delete exam: left %1 alone, it is not inside %2").arg(path, root);
    result.leftAlone.append(path);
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

    if (!plan.examUniqueCode.isEmpty()) {
        result.examRows = co_await ExamRepository::instance().deleteExam(plan.examUniqueCode);
        result.historyRows = co_await ExamRepository::instance().deleteExamHistory(plan.examUniqueCode);
    }

    if (!plan.examFilePath.isEmpty()) {
        const QString examRoot = FileHelper::AxoFilePath();
        if (FileHelper::isDirectlyInside(plan.examFilePath, examRoot)) {
            const bool present = QFileInfo::exists(plan.examFilePath);
            FileHelper::DeleteFile(plan.examFilePath);
            result.examFileDeleted = present;
        } else {
            leaveAlone(result, plan.examFilePath, examRoot);
        }
    }

    if (!plan.imageDirectoryPath.isEmpty() && QFileInfo(plan.imageDirectoryPath).isDir()) {
        const QString imageRoot = FileHelper::AxoImgsFilePath();
        if (FileHelper::isDirectlyInside(plan.imageDirectoryPath, imageRoot)) {
            QFuture<bool> removal = QtConcurrent::run(removeDirectory, plan.imageDirectoryPath);
            const bool removed = co_await removal;
            if (!removed)
                throw StoreError(QStringLiteral("cannot delete the image directory %1 completely").arg(plan.imageDirectoryPath));
            result.imageDirectoryDeleted = true;
        } else {
            leaveAlone(result, plan.imageDirectoryPath, imageRoot);
        }
    }
    co_return result;
}
