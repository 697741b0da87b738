#include "core/importer/AxoImportService.h"

#include "core/app/AppSettings.h"
#include "core/common/Timestamp.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/Exam.h"
#include "core/exam/CodecError.h"
#include "core/importer/ExamImageUrlBuilder.h"
#include "core/importer/ExamImportStaging.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/ExamLock.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent>

#include <chrono>
#include <exception>
#include <memory>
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

// How long an import waits for an import or deletion of the same exam in another process.
constexpr std::chrono::minutes lockPatience(10);

// Runs on a worker: writes the staged copy; empty text on success, else why not.
QString stageCopy(ExamImportStaging *staging, const QByteArray &bytes)
{
    try {
        staging->writeCopy(bytes);
    } catch (const StoreError &error) {
        return error.message();
    }
    return QString();
}

// Runs on a worker: empty text, or why the directory could not be removed completely.
QString removeDirectory(const QString &path)
{
    try {
        StoreFiles::removeTree(path);
    } catch (const StoreError &error) {
        return error.message();
    }
    return QString();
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
    const QString error = co_await QtConcurrent::run(&removeDirectory, directory);
    if (!error.isEmpty())
        throw StoreError(error);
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
    std::optional<ExamList> oldRecord = co_await collaborators.findExamByUniqueCode(uniqueCode);
    if (oldRecord && !overwriteExisting)
        co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);

    // 10: directories, a library that can be written, and the exam's lock, held to the end: an
    // import or a deletion of the same exam in another process waits for this one.
    QString examRoot;
    QString imageRoot;
    std::unique_ptr<ExamLock> lock;
    try {
        examRoot = collaborators.examRoot();
        imageRoot = collaborators.imageRoot();
        StoreFiles::makeDirectories(examRoot);
        StoreFiles::makeDirectories(imageRoot);
        DbHelper::instance().requireWritable();
        lock = co_await ExamLock::acquire(uniqueCode, lockPatience);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qDebug().noquote() << QStringLiteral("import axo failed: prepare directories -> ") + errorText(failure);
        co_return AxoImportResult::failure(AxoImportErrorCode::prepareDirectoryFailed);
    }
    // The exam may have been imported, replaced or deleted while this waited for the lock.
    oldRecord = co_await collaborators.findExamByUniqueCode(uniqueCode);
    if (oldRecord && !overwriteExisting)
        co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);
    const bool replacing = oldRecord && overwriteExisting;

    // 11-12: the copy and a staging directory for the images, beside the exam's current files.
    report(AxoImportStage::copyingFile, 0, 0, baseName);
    QString imageDir;
    ExamList record;
    std::unique_ptr<ExamImportStaging> staging;
    try {
        if (!FileHelper::isSafeUniqueCode(uniqueCode))
            throw StoreError(QStringLiteral("the unique code \"%1\" does not name one directory").arg(uniqueCode));
        imageDir = QDir(imageRoot).filePath(uniqueCode);
        staging = std::make_unique<ExamImportStaging>(examRoot, imageRoot, uniqueCode);
        staging->sweepLeftovers();
        staging->prepareImageDirectory();
        const QString writeError = co_await QtConcurrent::run(&stageCopy, staging.get(), source.bytes);
        if (!writeError.isEmpty())
            throw StoreError(writeError);

        record.exam_uniquecode = uniqueCode;
        record.exam_code = exam.ExamCode;
        record.exam_title = exam.ExamTitle;
        record.exam_version = exam.ExamVersion;
        record.exam_filename = QDir(examRoot).filePath(baseName);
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

    // 14-15: the images, one after another, into the staging directory; a failed image never
    // fails the import.
    const QStringList images = exam.ExamImgs;
    const int total = int(images.size());
    if (total >= 1)
        report(AxoImportStage::downloadingImages, 0, total, baseName);
    int processed = 0;
    int failed = 0;
    QStringList failedNames;
    const QString stagedImages = staging->stagedImageDirectory();
    const ExamImageUrlBuilder imageUrls(AppSettings::current().imageUrl);
    for (const QString &entry : images) {
        const QString name = FileHelper::imageFileName(entry);
        QString error;
        const std::optional<QString> savePath = imageSavePath(stagedImages, name);
        if (!savePath) {
            error = QStringLiteral("the name leads out of the image directory");
        } else {
            try {
                error = co_await collaborators.imageClient->download(imageUrls.url(uniqueCode, name), *savePath,
                                                                     stagedImages);
            } catch (...) {
                error = errorText(std::current_exception());
            }
            if (!error.isEmpty())
                failedNames.append(QDir(stagedImages).relativeFilePath(*savePath));
        }
        if (!error.isEmpty()) {
            qDebug().noquote() << QStringLiteral("import image download failed: ") + uniqueCode + QLatin1Char('/') + name
                                      + QStringLiteral(" -> ") + error;
            ++failed;
        }
        ++processed;
        report(AxoImportStage::downloadingImages, processed, total, baseName);
    }
    // A picture that could not be fetched again stays as the exam had it.
    QStringList previousDirectories{imageDir};
    const QString oldImageDir = replacing ? oldRecord->exam_imagepath.value_or(QString()) : QString();
    if (!oldImageDir.isEmpty() && oldImageDir != imageDir && FileHelper::isDirectlyInside(oldImageDir, imageRoot))
        previousDirectories.append(oldImageDir);
    for (const QString &name : staging->keepPreviousPictures(failedNames, previousDirectories))
        qDebug().noquote() << QStringLiteral("import image kept from the earlier import: ") + uniqueCode + QLatin1Char('/')
                                  + name;

    // 12-13: the swap. The old rows go, the new copy and images take their places and the new
    // row is inserted in one transaction; any failure puts the old files back and rolls back.
    const char *failedStep = "import axo failed: save exam to database ";
    AxoImportErrorCode failedCode = AxoImportErrorCode::databaseInsertFailed;
    bool duplicate = false;
    try {
        DbTransaction transaction(DbHelper::instance());
        if (replacing)
            co_await collaborators.deleteExam(uniqueCode);
        failedStep = "import axo failed: copy or build import files ";
        failedCode = AxoImportErrorCode::copyFileFailed;
        record.exam_filename =
            staging->placeCopy(baseName, replacing ? oldRecord->exam_filename.value_or(QString()) : QString());
        staging->placeImages();
        failedStep = "import axo failed: save exam to database ";
        failedCode = AxoImportErrorCode::databaseInsertFailed;
        // Nothing is inserted when a row of this code is there after all: the import did not
        // happen, and says so.
        duplicate = co_await collaborators.insertExam(record) == 0;
        if (!duplicate)
            transaction.commit();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || duplicate) {
        staging->undo();
        if (duplicate)
            co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);
        logStepFailure(failedStep, sourcePath, errorText(failure));
        co_return AxoImportResult::failure(failedCode);
    }
    staging->finish();
    if (replacing) {
        try {
            // The former copy in the exam root went with the swap; one recorded elsewhere stays.
            const QString oldCopy = oldRecord->exam_filename.value_or(QString());
            if (!oldCopy.isEmpty() && oldCopy != *record.exam_filename && !FileHelper::isDirectlyInside(oldCopy, examRoot))
                qDebug().noquote() << QStringLiteral("import axo: left %1 alone, it is not inside %2").arg(oldCopy, examRoot);
            if (oldImageDir != imageDir)
                co_await _deleteExistingImageDirectory(*oldRecord, imageRoot);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("import axo: the former files stay: ") + errorText(std::current_exception());
        }
    }

    // 16.
    report(AxoImportStage::finishing, processed, total, baseName);
    co_return AxoImportResult::success(record, failed, total);
}
