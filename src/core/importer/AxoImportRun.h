// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/importer/AxoImportCollaborators.h"
#include "core/importer/AxoImportProgress.h"
#include "core/importer/AxoImportResult.h"
#include "core/importer/AxoImportStage.h"
#include "core/importer/ExamImportStaging.h"
#include "core/store/ExamList.h"
#include "core/store/ExamLock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One import of one exam file (AxoImportService), in the steps it takes: read the file, decode
// it, identify the exam and take its lock, stage the copy, download the pictures, swap the new
// files and row in, drop the former files. A step that fails gives the import's failure.
class AxoImportRun
{
public:
    using ProgressCallback = std::function<void(const AxoImportProgress &)>;

    AxoImportRun(AxoImportCollaborators collaborators, QString sourcePath, ProgressCallback onProgress,
                 bool overwriteExisting);
    AxoImportRun(const AxoImportRun &) = delete;
    AxoImportRun &operator=(const AxoImportRun &) = delete;

    QCoro::Task<AxoImportResult> run();

private:
    using Failure = std::optional<AxoImportResult>;

    QCoro::Task<Failure> read();
    QCoro::Task<Failure> decode();
    QCoro::Task<Failure> identifyAndLock();
    QCoro::Task<Failure> stage();
    QCoro::Task<> downloadPictures();
    // Synchronous: nothing else runs on this thread while the transaction is open.
    Failure swap();
    // Puts the former files back after a failed swap and drops its note (kept when a step failed).
    void undoSwap(qint64 noteId);
    // Drops the note of a swap that is done; a failure is only logged.
    void forgetQuietly(qint64 noteId);
    QCoro::Task<> dropFormerFiles();

    void report(AxoImportStage stage, int completed = 0, int total = 0) const;
    // Awaits step; what it throws comes back as its text, nothing when it succeeded.
    template<typename Step>
    static QCoro::Task<std::optional<QString>> attempt(Step step);
    AxoImportResult fail(AxoImportErrorCode code, const char *logPrefix, const QString &error) const;

    AxoImportCollaborators m_collaborators;
    QString m_sourcePath;
    ProgressCallback m_onProgress;
    bool m_overwriteExisting;

    QString m_baseName;
    QByteArray m_bytes;
    QString m_fileText;
    Exam m_exam;
    QString m_uniqueCode;
    std::optional<ExamList> m_oldRecord;
    bool m_replacing = false;
    QString m_examRoot;
    QString m_imageRoot;
    std::unique_ptr<ExamLock> m_lock;
    QString m_imageDir;
    ExamList m_record;
    std::unique_ptr<ExamImportStaging> m_staging;
    int m_processed = 0;
    int m_failed = 0;
    int m_total = 0;
};
