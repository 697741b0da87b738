// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why an import ended without importing the exam.
enum class AxoImportErrorCode {
    sourceFileMissing,
    prepareDirectoryFailed,
    copyFileFailed,
    readFileFailed,
    decryptFailed,
    invalidJson,
    parseExamFailed,
    missingUniqueCode,
    databaseInsertFailed,
    duplicateExam,
};

// The value's name as written in code ("duplicateExam").
QString axoImportErrorCodeName(AxoImportErrorCode code);
