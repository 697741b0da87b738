// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImageDownloader.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The seven replaceable parts of AxoImportService. An empty member takes its default.
// The functions are called with their arguments by value and may throw; a function that
// returns a task must not be a capturing lambda coroutine (its captures die at the first wait).
struct AxoImportCollaborators
{
    // HTTP client of the images. Default: a new downloader with the default time-outs.
    std::shared_ptr<AxoImageDownloader> imageClient;
    // File text to decrypted JSON text. Default: AxoImportService::_defaultDecodeAxo.
    std::function<QCoro::Task<QString>(QString)> decodeAxo;
    // Default: AxoImportService::_defaultExamRoot.
    std::function<QString()> examRoot;
    // Default: AxoImportService::_defaultImageRoot.
    std::function<QString()> imageRoot;
    // Default: ExamRepository::queryExamByUniqueCode.
    std::function<QCoro::Task<std::optional<ExamList>>(QString)> findExamByUniqueCode;
    // Synchronous, inside the import's open transaction. Default: DbHelper::insertExam.
    std::function<qint64(ExamList)> insertExam;
    // Synchronous, inside the import's open transaction. Default: DbHelper::deleteExam.
    std::function<qint64(QString)> deleteExam;

    // These collaborators with every empty member set to its default.
    AxoImportCollaborators withDefaults() const;
};
