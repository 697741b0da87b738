#include "core/importer/AxoImportService.h"

#include "core/app/AppSettings.h"
#include "core/common/Timestamp.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/Exam.h"
#include "core/exam/CodecError.h"
#include "core/importer/ExamImageUrlBuilder.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent>

#include <exception>
#include <stdexcept>

namespace {

struct SourceText
{
    QByteArray bytes;
    QString text;
    QString error; // empty when the file was read
};

// Reads the whole file as strict UTF-8; a byte-order mark stays a character of the text.
SourceText readSourceText(const QString &path)
{
    SourceText read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    read.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    read.text = utf8.decode(read.bytes);
    if (utf8.hasError())
        read.error = QStringLiteral("the file is not valid UTF-8 text");
    return read;
}

// Writes the file whole and flushed to disk, or leaves what was there; empty text on success.
QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return QString();
}

bool removeDirectory(const QString &path)
{
    return QDir(path).removeRecursively();
}

void makeDirectory(const QString &path)
{
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw StoreError(QStringLiteral("cannot create the directory %1").arg(path));
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logStepFailure(const char *prefix, const QString &sourcePath, const QString &error)
{
    qDebug().noquote() << QString::fromLatin1(prefix) + sourcePath + QStringLiteral(" -> ") + error;
}

const QRegularExpression &separators()
{
    static const QRegularExpression pattern(QStringLiteral("[\\\\/]"));
    return pattern;
}

// The file of an image entry inside the exam's image directory ("/" and "\" both make
// subdirectories), or none when the entry would lead out of it.
std::optional<QString> imageSavePath(const QString &imageDir, const QString &name)
{
    if (!FileHelper::isSafeImageName(name))
        return std::nullopt;
    const QStringList pieces = name.split(separators(), Qt::SkipEmptyParts);
    return imageDir + QLatin1Char('/') + pieces.join(QLatin1Char('/'));
}

} // namespace

AxoImportService::AxoImportService(AxoImportCollaborators collaborators)
    : m_collaborators(collaborators.withDefaults())
{
}

QCoro::Task<AxoImportResult> AxoImportService::importAxoFileDetailed(QString sourcePath, ProgressCallback onProgress,
                                                                     bool overwriteExisting) const
{
    return run(m_collaborators, std::move(sourcePath), std::move(onProgress), overwriteExisting);
}

QCoro::Task<QString> AxoImportService::_defaultDecodeAxo(QString fileText)
{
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
    return ExamImageUrlBuilder(AppSettings::current().imageUrl).url(uniqueCode, imageName).toString(QUrl::FullyEncoded);
}

void AxoImportService::_deleteExistingExamFileIfDifferent(const ExamList &record, const QString &newExamPath)
{
    const QString oldPath = record.exam_filename.value_or(QString());
    if (oldPath.isEmpty() || oldPath == newExamPath)
        return;
    const QString examRoot = QFileInfo(newExamPath).absolutePath();
    if (!FileHelper::isDirectlyInside(oldPath, examRoot)) {
        qDebug().noquote() << QStringLiteral("import axo: left %1 alone, it is not inside %2").arg(oldPath, examRoot);
        return;
    }
    FileHelper::DeleteFile(oldPath);
}

QCoro::Task<> AxoImportService::_deleteExistingImageDirectory(ExamList record, QString imageRoot)
{
    const QString directory = record.exam_imagepath.value_or(QString());
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        co_return;
    if (!FileHelper::isDirectlyInside(directory, imageRoot)) {
        qDebug().noquote() << QStringLiteral("import axo: left %1 alone, it is not inside %2").arg(directory, imageRoot);
        co_return;
    }
    const bool removed = co_await QtConcurrent::run(&removeDirectory, directory);
    if (!removed)
        throw StoreError(QStringLiteral("cannot delete the image directory %1 completely").arg(directory));
}

QCoro::Task<AxoImportResult> AxoImportService::run(AxoImportCollaborators collaborators, QString sourcePath,
                                                   ProgressCallback onProgress, bool overwriteExisting)
{
    const auto report = [&onProgress](AxoImportStage stage, int completed, int total, std::optional<QString> fileName) {
        if (onProgress)
            onProgress(AxoImportProgress(stage, completed, total, std::move(fileName)));
    };

    // 1-3: the source file.
    report(AxoImportStage::preparing, 0, 0, std::nullopt);
    if (!QFileInfo(sourcePath).isFile())
        co_return AxoImportResult::failure(AxoImportErrorCode::sourceFileMissing);
    const QString baseName = QFileInfo(sourcePath).fileName();
    report(AxoImportStage::parsingExam, 0, 0, baseName);

    // 4: read.
    const SourceText source = co_await QtConcurrent::run(&readSourceText, sourcePath);
    if (!source.error.isEmpty()) {
        logStepFailure("import axo failed: read ", sourcePath, source.error);
        co_return AxoImportResult::failure(AxoImportErrorCode::readFileFailed);
    }
    const QString &fileText = source.text;

    // 5: decrypt.
    QString jsonText;
    std::exception_ptr failure;
    try {
        jsonText = co_await collaborators.decodeAxo(fileText);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logStepFailure("import axo failed: decrypt ", sourcePath, errorText(failure));
        co_return AxoImportResult::failure(AxoImportErrorCode::decryptFailed);
    }

    // 6-7: the JSON text read into the exam document; the codec's level tells which step failed.
    Exam exam;
    try {
        exam = AxoHandle::examFromJsonText(jsonText.toUtf8());
    } catch (const CodecError &error) {
        if (error.level() == CodecError::Level::NotObject) {
            qDebug().noquote() << QStringLiteral("import axo failed: decoded json is not an object");
            co_return AxoImportResult::failure(AxoImportErrorCode::invalidJson);
        }
        if (error.level() == CodecError::Level::Document) {
            logStepFailure("import axo failed: build exam model ", sourcePath, error.reason());
            co_return AxoImportResult::failure(AxoImportErrorCode::parseExamFailed);
        }
        logStepFailure("import axo failed: parse json ", sourcePath, QString::fromUtf8(error.what()));
        co_return AxoImportResult::failure(AxoImportErrorCode::invalidJson);
    }

    // 8-9: identity and duplicates. A failing lookup reaches the caller.
    const QString uniqueCode = exam.UniqueCode.value_or(QString()).trimmed();
    if (uniqueCode.isEmpty())
        co_return AxoImportResult::failure(AxoImportErrorCode::missingUniqueCode);
    const std::optional<ExamList> oldRecord = co_await collaborators.findExamByUniqueCode(uniqueCode);
    if (oldRecord && !overwriteExisting)
        co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);
    const bool replacing = oldRecord && overwriteExisting;

    // 10: directories.
    QString examRoot;
    QString imageRoot;
    try {
        examRoot = collaborators.examRoot();
        imageRoot = collaborators.imageRoot();
        makeDirectory(examRoot);
        makeDirectory(imageRoot);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qDebug().noquote() << QStringLiteral("import axo failed: prepare directories -> ") + errorText(failure);
        co_return AxoImportResult::failure(AxoImportErrorCode::prepareDirectoryFailed);
    }

    // 11-12: the stored copy, the old files and the record.
    const QString examPath = QDir(examRoot).filePath(baseName);
    report(AxoImportStage::copyingFile, 0, 0, baseName);
    QString imageDir;
    ExamList record;
    try {
        if (!FileHelper::isSafeUniqueCode(uniqueCode))
            throw StoreError(QStringLiteral("the unique code \"%1\" does not name one directory").arg(uniqueCode));
        imageDir = QDir(imageRoot).filePath(uniqueCode);

        const QString writeError = co_await QtConcurrent::run(&writeWholeFile, examPath, source.bytes);
        if (!writeError.isEmpty())
            throw StoreError(writeError);

        if (replacing) {
            _deleteExistingExamFileIfDifferent(*oldRecord, examPath);
            co_await _deleteExistingImageDirectory(*oldRecord, imageRoot);
        }

        makeDirectory(imageDir);
        // A directory left there earlier may be a link that leads elsewhere.
        if (!FileHelper::isDirectlyInside(imageDir, imageRoot))
            throw StoreError(QStringLiteral("%1 does not lie inside %2").arg(imageDir, imageRoot));

        record.exam_uniquecode = uniqueCode;
        record.exam_code = exam.ExamCode;
        record.exam_title = exam.ExamTitle;
        record.exam_version = exam.ExamVersion;
        record.exam_filename = examPath;
        record.exam_imagepath = imageDir;
        record.full_exam = fileText;
        record.exam_import_date = Timestamp::now().microsSinceEpoch() / 1000;
        record.exam_length = exam.Questions.size();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logStepFailure("import axo failed: copy or build import files ", sourcePath, errorText(failure));
        co_return AxoImportResult::failure(AxoImportErrorCode::copyFileFailed);
    }

    // 13: the database. Whether the insert skipped an existing row is not examined.
    try {
        if (replacing)
            co_await collaborators.deleteExam(uniqueCode);
        co_await collaborators.insertExam(record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logStepFailure("import axo failed: save exam to database ", sourcePath, errorText(failure));
        co_return AxoImportResult::failure(AxoImportErrorCode::databaseInsertFailed);
    }

    // 14-15: the images, one after another; a failed image never fails the import.
    const QStringList images = exam.ExamImgs;
    const int total = int(images.size());
    if (total >= 1)
        report(AxoImportStage::downloadingImages, 0, total, baseName);
    int processed = 0;
    int failed = 0;
    const ExamImageUrlBuilder imageUrls(AppSettings::current().imageUrl);
    for (const QString &entry : images) {
        const QString name = FileHelper::imageFileName(entry);
        QString error;
        const std::optional<QString> savePath = imageSavePath(imageDir, name);
        if (!savePath) {
            error = QStringLiteral("the name leads out of the image directory");
        } else {
            try {
                error = co_await collaborators.imageClient->download(imageUrls.url(uniqueCode, name),
                                                                     *savePath, imageDir);
            } catch (...) {
                error = errorText(std::current_exception());
            }
        }
        if (!error.isEmpty()) {
            qDebug().noquote() << QStringLiteral("import image download failed: ") + uniqueCode + QLatin1Char('/') + name
                                      + QStringLiteral(" -> ") + error;
            ++failed;
        }
        ++processed;
        report(AxoImportStage::downloadingImages, processed, total, baseName);
    }

    // 16.
    report(AxoImportStage::finishing, processed, total, baseName);
    co_return AxoImportResult::success(record, failed, total);
}
