// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImportCollaborators.h"
#include "core/importer/AxoImportProgress.h"
#include "core/importer/AxoImportResult.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// Turns one .axo exam file into an imported exam: reads and decodes it, refuses an exam that is
// already imported unless told to overwrite it, stores a copy in the exam-file directory,
// records the exam in exam_list and downloads its images one after another into its own image
// directory, reporting progress on the way (AxoImportRun takes the steps). Shows nothing itself.
//
// Nothing is lost on the way: the copy and the images are prepared beside the exam's current
// ones (ExamImportStaging) and swapped in together with the row in one transaction at the end,
// under the exam's lock (ExamLock), so a failure, a full disk or a killed process before the
// swap leaves the library as it was, and a failed import leaves nothing behind. An image whose
// download fails keeps the picture the exam had under that name. A stored copy never replaces
// another exam's: a name in use gets a number ("exam (2).axo").
class AxoImportService
{
public:
    using ProgressCallback = std::function<void(const AxoImportProgress &)>;

    explicit AxoImportService(const AxoImportCollaborators &collaborators = {});

    // Every expected failure ends in AxoImportResult::failure; only a failing lookup of the
    // existing exam reaches the caller as an exception. The first progress report is made
    // before the first wait. The call keeps its own copy of the collaborators, so it runs to
    // its end even when the service is destroyed meanwhile.
    QCoro::Task<AxoImportResult> importAxoFileDetailed(QString sourcePath, ProgressCallback onProgress,
                                                       bool overwriteExisting = false) const;

    const AxoImportCollaborators &collaborators() const { return m_collaborators; }

    // The default exam decoder: makes the exam key current and gives the decrypted JSON text.
    static QCoro::Task<QString> _defaultDecodeAxo(QString fileText);
    static QString _defaultExamRoot();
    static QString _defaultImageRoot();

    // The download URL of one image: the image server setting's path segments, the unique code
    // as one segment and the image name split at "/" and "\", each segment percent-encoded.
    static QString _buildExamImageUrl(const QString &uniqueCode, const QString &imageName);

    // Deletes the old record's image directory with everything in it when it is recorded,
    // exists and lies directly in imageRoot. Throws StoreError.
    static QCoro::Task<> _deleteExistingImageDirectory(ExamList record, QString imageRoot);

private:
    static QCoro::Task<AxoImportResult> run(AxoImportCollaborators collaborators, QString sourcePath,
                                            ProgressCallback onProgress, bool overwriteExisting);

    AxoImportCollaborators m_collaborators;
};
