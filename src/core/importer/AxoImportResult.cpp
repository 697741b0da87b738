// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportResult.h"

// Builds the two outcomes of an import through the private constructor, so a result starts as one
// or the other.
AxoImportResult AxoImportResult::success(ExamList exam, int failedImageCount, int totalImageCount)
{
    AxoImportResult result;
    result.exam = std::move(exam);
    result.failedImageCount = failedImageCount;
    result.totalImageCount = totalImageCount;
    return result;
}

AxoImportResult AxoImportResult::failure(AxoImportErrorCode errorCode)
{
    // The exam stays empty and both image counts stay 0.
    AxoImportResult result;
    result.errorCode = errorCode;
    return result;
}
