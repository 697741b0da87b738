// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportService.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/importer/AxoImportRun.h"
#include "core/importer/ExamImageUrlBuilder.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent>

namespace {

// Runs on a worker: empty text, or why the directory could not be removed completely.
QString removeDirectory(const QString &path)
{
    // The failure travels back as the future's value, so the coroutine that awaits the worker can
    // throw it again on its own side.
    try {
        StoreFiles::removeTree(path);
    } catch (const StoreError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

AxoImportService::AxoImportService(const AxoImportCollaborators &collaborators)
    : m_collaborators(collaborators.withDefaults())
{
}

QCoro::Task<AxoImportResult> AxoImportService::importAxoFileDetailed(QString sourcePath, ProgressCallback onProgress,
                                                                     bool overwriteExisting) const
{
    // Not a coroutine itself: it hands a copy of the collaborators to the static run(), whose
    // frame owns all it needs, so nothing refers to this object after the call returns.
    return run(m_collaborators, std::move(sourcePath), std::move(onProgress), overwriteExisting);
}

QCoro::Task<QString> AxoImportService::_defaultDecodeAxo(QString fileText)
{
    // The key must be set before the decoding starts; it is read from the settings on each call,
    // so a changed setting takes effect with the next import.
    EncryptUtils::initAes(AppSettings::current().examKey);
    co_return co_await AxoHandle::decodeAXO(std::move(fileText));
}

QString AxoImportService::_defaultExamRoot()
{
    return FileHelper::AxoFilePath();
}

QString AxoImportService::_defaultImageRoot()
{
    return FileHelper::AxoImgsFilePath();
}

QString AxoImportService::_buildExamImageUrl(const QString &uniqueCode, const QString &imageName)
{
    // Parses the base URL anew on each call; for many images, one ExamImageUrlBuilder kept by the
    // caller saves that work.
    return ExamImageUrlBuilder(AppSettings::current().imageUrl).url(uniqueCode, imageName).toString(QUrl::FullyEncoded);
}

QCoro::Task<> AxoImportService::_deleteExistingImageDirectory(ExamList record, QString imageRoot)
{
    const QString directory = record.exam_imagepath.value_or(QString());
    // No recorded path, a directory already gone or a path that names a file all count as nothing
    // to delete, not as an error.
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        co_return;
    // The path comes from a stored record, so it is checked before a recursive delete: with the
    // root /imgs, /imgs/E1 may go, while /imgs/E1/sub is only logged and left.
    if (!FileHelper::isDirectlyInside(directory, imageRoot)) {
        qDebug().noquote() << QStringLiteral("import axo: left %1 alone, it is not inside %2").arg(directory, imageRoot);
        co_return;
    }
    const QString error = co_await QtConcurrent::run(&removeDirectory, directory);
    if (!error.isEmpty())
        throw StoreError(error);
}

QCoro::Task<AxoImportResult> AxoImportService::run(AxoImportCollaborators collaborators, QString sourcePath,
                                                   ProgressCallback onProgress, bool overwriteExisting)
{
    // The run object lives in this coroutine's frame. Awaiting its task here, instead of returning
    // it, keeps the object alive until the last step has ended.
    AxoImportRun importRun(std::move(collaborators), std::move(sourcePath), std::move(onProgress), overwriteExisting);
    co_return co_await importRun.run();
}
