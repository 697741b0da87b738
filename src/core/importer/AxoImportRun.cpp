// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportRun.h"

#include "core/app/AppSettings.h"
#include "core/common/KillPoint.h"
#include "core/common/Timestamp.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/importer/AxoImportService.h"
#include "core/importer/ExamImageUrlBuilder.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/FileHelper.h"
#include "core/store/PendingSwaps.h"
#include "core/store/LibraryPaths.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"
#include "core/store/ExamCode.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtConcurrent>

#include <chrono>
#include <exception>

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

// The file of an image entry inside the exam's image directory ("/" and "\" both make
// subdirectories), or none when the entry would lead out of it.
std::optional<QString> imageSavePath(const QString &imageDir, const QString &name)
{
    if (!FileHelper::isSafeImageName(name))
        return std::nullopt;
    const QStringList pieces = FileHelper::nameSegments(name, Qt::SkipEmptyParts);
    return imageDir + QLatin1Char('/') + pieces.join(QLatin1Char('/'));
}

bool samePlace(const QString &a, const QString &b)
{
    return LibraryPaths::comparable(a) == LibraryPaths::comparable(b);
}

} // namespace

AxoImportRun::AxoImportRun(AxoImportCollaborators collaborators, QString sourcePath, ProgressCallback onProgress,
                           bool overwriteExisting)
    : m_collaborators(std::move(collaborators))
    , m_sourcePath(std::move(sourcePath))
    , m_onProgress(std::move(onProgress))
    , m_overwriteExisting(overwriteExisting)
{
}

QCoro::Task<AxoImportResult> AxoImportRun::run()
{
    report(AxoImportStage::preparing);
    if (!QFileInfo(m_sourcePath).isFile())
        co_return AxoImportResult::failure(AxoImportErrorCode::sourceFileMissing);
    m_baseName = QFileInfo(m_sourcePath).fileName();
    report(AxoImportStage::parsingExam);

    if (Failure failure = co_await read())
        co_return *failure;
    if (Failure failure = co_await decode())
        co_return *failure;
    if (Failure failure = co_await identifyAndLock())
        co_return *failure;
    if (Failure failure = co_await stage())
        co_return *failure;
    co_await downloadPictures();
    KillPoint::reached("import: pictures downloaded");
    if (Failure failure = swap())
        co_return *failure;
    co_await dropFormerFiles();

    report(AxoImportStage::finishing, m_processed, m_total);
    co_return AxoImportResult::success(m_record, m_failed, m_total);
}

template<typename Step>
QCoro::Task<std::optional<QString>> AxoImportRun::attempt(Step step)
{
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return errorText(failure);
    co_return std::nullopt;
}

AxoImportResult AxoImportRun::fail(AxoImportErrorCode code, const char *logPrefix, const QString &error) const
{
    qDebug().noquote() << QString::fromLatin1(logPrefix) + m_sourcePath + QStringLiteral(" -> ") + error;
    return AxoImportResult::failure(code);
}

void AxoImportRun::report(AxoImportStage stage, int completed, int total) const
{
    if (m_onProgress)
        m_onProgress(AxoImportProgress(stage, completed, total,
                                       stage == AxoImportStage::preparing ? std::nullopt : std::optional(m_baseName)));
}

// The file's bytes, and its text as strict UTF-8.
QCoro::Task<AxoImportRun::Failure> AxoImportRun::read()
{
    SourceText source = co_await QtConcurrent::run(&readSourceText, m_sourcePath);
    if (!source.error.isEmpty())
        co_return fail(AxoImportErrorCode::readFileFailed, "import axo failed: read ", source.error);
    m_bytes = std::move(source.bytes);
    m_fileText = std::move(source.text);
    co_return std::nullopt;
}

// Decrypted, then read into the exam document; the codec's level tells which step failed.
QCoro::Task<AxoImportRun::Failure> AxoImportRun::decode()
{
    QString jsonText;
    const std::optional<QString> decryptError =
        co_await attempt([this, &jsonText]() -> QCoro::Task<> { jsonText = co_await m_collaborators.decodeAxo(m_fileText); });
    if (decryptError)
        co_return fail(AxoImportErrorCode::decryptFailed, "import axo failed: decrypt ", *decryptError);

    try {
        m_exam = AxoHandle::examFromJsonText(jsonText.toUtf8());
    } catch (const CodecError &error) {
        if (error.level() == CodecError::Level::NotObject) {
            qDebug().noquote() << QStringLiteral("import axo failed: decoded json is not an object");
            co_return AxoImportResult::failure(AxoImportErrorCode::invalidJson);
        }
        if (error.level() == CodecError::Level::Document)
            co_return fail(AxoImportErrorCode::parseExamFailed, "import axo failed: build exam model ", error.reason());
        co_return fail(AxoImportErrorCode::invalidJson, "import axo failed: parse json ", QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

// The exam's unique code, refused when it is imported already (unless overwriting); then the
// directories, a library that can be written and the exam's lock, held to the end: an import or
// a deletion of the same exam in another process waits for this one. A failing lookup of the
// imported exam reaches the caller.
QCoro::Task<AxoImportRun::Failure> AxoImportRun::identifyAndLock()
{
    m_uniqueCode = ExamCode::normalized(m_exam.UniqueCode.value_or(QString()));
    if (m_uniqueCode.isEmpty())
        co_return AxoImportResult::failure(AxoImportErrorCode::missingUniqueCode);
    m_oldRecord = co_await m_collaborators.findExamByUniqueCode(m_uniqueCode);
    if (m_oldRecord && !m_overwriteExisting)
        co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);

    const std::optional<QString> error = co_await attempt([this]() -> QCoro::Task<> {
        m_examRoot = m_collaborators.examRoot();
        m_imageRoot = m_collaborators.imageRoot();
        StoreFiles::makeDirectories(m_examRoot);
        StoreFiles::makeDirectories(m_imageRoot);
        DbHelper::instance().requireWritable();
        m_lock = co_await ExamLock::acquire(m_uniqueCode, lockPatience);
    });
    if (error) {
        qDebug().noquote() << QStringLiteral("import axo failed: prepare directories -> ") + *error;
        co_return AxoImportResult::failure(AxoImportErrorCode::prepareDirectoryFailed);
    }
    // The exam may have been imported, replaced or deleted while this waited for the lock.
    m_oldRecord = co_await m_collaborators.findExamByUniqueCode(m_uniqueCode);
    if (m_oldRecord && !m_overwriteExisting)
        co_return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);
    m_replacing = m_oldRecord && m_overwriteExisting;
    if (m_oldRecord) {
        // Its files where the library now is (it may have been moved or be reached by a link).
        m_oldRecord->exam_filename = LibraryPaths::resolve(m_oldRecord->exam_filename.value_or(QString()));
        m_oldRecord->exam_imagepath = LibraryPaths::resolve(m_oldRecord->exam_imagepath.value_or(QString()));
    }
    co_return std::nullopt;
}

// The copy and a staging directory for the images, beside the exam's current files, and the
// row to insert.
QCoro::Task<AxoImportRun::Failure> AxoImportRun::stage()
{
    report(AxoImportStage::copyingFile);
    const std::optional<QString> error = co_await attempt([this]() -> QCoro::Task<> {
        if (!FileHelper::isSafeUniqueCode(m_uniqueCode))
            throw StoreError(QStringLiteral("the unique code \"%1\" does not name one directory").arg(m_uniqueCode));
        m_imageDir = QDir(m_imageRoot).filePath(m_uniqueCode);
        m_staging = std::make_unique<ExamImportStaging>(m_examRoot, m_imageRoot, m_uniqueCode);
        m_staging->sweepLeftovers();
        m_staging->prepareImageDirectory();
        const QString writeError = co_await QtConcurrent::run(&stageCopy, m_staging.get(), m_bytes);
        if (!writeError.isEmpty())
            throw StoreError(writeError);

        m_record.exam_uniquecode = m_uniqueCode;
        m_record.exam_code = m_exam.ExamCode;
        m_record.exam_title = m_exam.ExamTitle;
        m_record.exam_version = m_exam.ExamVersion;
        m_record.exam_filename = QDir(m_examRoot).filePath(m_baseName);
        m_record.exam_imagepath = m_imageDir;
        m_record.full_exam = m_fileText;
        m_record.exam_import_date = Timestamp::now().microsSinceEpoch() / 1000;
        m_record.exam_length = m_exam.Questions.size();
    });
    if (error)
        co_return fail(AxoImportErrorCode::copyFileFailed, "import axo failed: copy or build import files ", *error);
    co_return std::nullopt;
}

// The images, one after another, into the staging directory; a failed image never fails the
// import, and a picture that could not be fetched again stays as the exam had it.
QCoro::Task<> AxoImportRun::downloadPictures()
{
    const QStringList images = m_exam.ExamImgs;
    m_total = int(images.size());
    if (m_total >= 1)
        report(AxoImportStage::downloadingImages, 0, m_total);
    QStringList failedNames;
    const QString stagedImages = m_staging->stagedImageDirectory();
    const ExamImageUrlBuilder imageUrls(AppSettings::current().imageUrl);
    for (const QString &entry : images) {
        const QString name = FileHelper::imageFileName(entry);
        QString error;
        const std::optional<QString> savePath = imageSavePath(stagedImages, name);
        if (!savePath) {
            error = QStringLiteral("the name leads out of the image directory");
        } else {
            const std::optional<QString> thrown = co_await attempt([&]() -> QCoro::Task<> {
                error = co_await m_collaborators.imageClient->download(imageUrls.url(m_uniqueCode, name), *savePath,
                                                                       stagedImages);
            });
            if (thrown)
                error = *thrown;
            if (!error.isEmpty())
                failedNames.append(QDir(stagedImages).relativeFilePath(*savePath));
        }
        if (!error.isEmpty()) {
            qDebug().noquote() << QStringLiteral("import image download failed: ") + m_uniqueCode + QLatin1Char('/') + name
                                      + QStringLiteral(" -> ") + error;
            ++m_failed;
        }
        ++m_processed;
        report(AxoImportStage::downloadingImages, m_processed, m_total);
    }

    QStringList previousDirectories{m_imageDir};
    const QString oldImageDir = m_replacing ? m_oldRecord->exam_imagepath.value_or(QString()) : QString();
    if (!oldImageDir.isEmpty() && !samePlace(oldImageDir, m_imageDir) && FileHelper::isDirectlyInside(oldImageDir, m_imageRoot))
        previousDirectories.append(oldImageDir);
    for (const QString &name : m_staging->keepPreviousPictures(failedNames, previousDirectories))
        qDebug().noquote() << QStringLiteral("import image kept from the earlier import: ") + m_uniqueCode + QLatin1Char('/')
                                  + name;
}

// The old row goes, the new copy and images take their places and the new row is inserted in
// one transaction; any failure puts the old files back and rolls back.
AxoImportRun::Failure AxoImportRun::swap()
{
    const QString oldCopy = m_replacing ? m_oldRecord->exam_filename.value_or(QString()) : QString();
    // Noted before anything moves: a process killed from here on leaves the note, and the
    // doctor, the next import or the next opening of the library put the former files back.
    PendingSwaps::Swap plan;
    try {
        plan = m_staging->planSwap(oldCopy);
        plan.newImportDate = m_record.exam_import_date.value_or(0);
        PendingSwaps::note(plan);
    } catch (...) {
        return fail(AxoImportErrorCode::copyFileFailed, "import axo failed: copy or build import files ",
                    errorText(std::current_exception()));
    }
    KillPoint::reached("import: swap noted");

    const char *failedStep = "import axo failed: save exam to database ";
    AxoImportErrorCode failedCode = AxoImportErrorCode::databaseInsertFailed;
    bool duplicate = false;
    try {
        DbTransaction transaction(DbHelper::instance());
        if (m_replacing)
            m_collaborators.deleteExam(m_uniqueCode);
        failedStep = "import axo failed: copy or build import files ";
        failedCode = AxoImportErrorCode::copyFileFailed;
        m_record.exam_filename = m_staging->placeCopy(m_baseName, oldCopy);
        m_staging->placeImages();
        failedStep = "import axo failed: save exam to database ";
        failedCode = AxoImportErrorCode::databaseInsertFailed;
        // Nothing is inserted when a row of this code is there after all: the import did not
        // happen, and says so.
        duplicate = m_collaborators.insertExam(m_record) == 0;
        KillPoint::reached("import: row replaced");
        if (!duplicate)
            transaction.commit();
    } catch (...) {
        undoSwap(plan.id);
        return fail(failedCode, failedStep, errorText(std::current_exception()));
    }
    if (duplicate) {
        undoSwap(plan.id);
        return AxoImportResult::failure(AxoImportErrorCode::duplicateExam);
    }
    KillPoint::reached("import: committed");
    if (m_staging->finish())
        forgetQuietly(plan.id);
    return std::nullopt;
}

void AxoImportRun::undoSwap(qint64 noteId)
{
    if (!m_staging->undo()) {
        qDebug().noquote() << QStringLiteral("import axo: the former files of %1 are put back by the repair").arg(m_uniqueCode);
        return;
    }
    forgetQuietly(noteId);
}

void AxoImportRun::forgetQuietly(qint64 noteId)
{
    try {
        PendingSwaps::forget(noteId);
    } catch (const StoreError &error) {
        // The files are where the row wants them; the next import or repair drops the note.
        qDebug().noquote() << QStringLiteral("import axo: ") + error.message();
    }
}

// After a replacement: the former image directory, when it was elsewhere. The former copy in the
// exam root went with the swap; one recorded elsewhere stays. A failure here is only logged.
QCoro::Task<> AxoImportRun::dropFormerFiles()
{
    if (!m_replacing)
        co_return;
    const std::optional<QString> error = co_await attempt([this]() -> QCoro::Task<> {
        const QString oldCopy = m_oldRecord->exam_filename.value_or(QString());
        if (!oldCopy.isEmpty() && !samePlace(oldCopy, *m_record.exam_filename) && !FileHelper::isDirectlyInside(oldCopy, m_examRoot))
            qDebug().noquote() << QStringLiteral("import axo: left %1 alone, it is not inside %2").arg(oldCopy, m_examRoot);
        // The same folder reached by another path is the new pictures' now.
        if (!samePlace(m_oldRecord->exam_imagepath.value_or(QString()), m_imageDir))
            co_await AxoImportService::_deleteExistingImageDirectory(*m_oldRecord, m_imageRoot);
    });
    if (error)
        qDebug().noquote() << QStringLiteral("import axo: the former files stay: ") + *error;
}
