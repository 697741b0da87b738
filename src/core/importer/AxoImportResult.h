// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImportErrorCode.h"
#include "core/store/ExamList.h"

#include <optional>

// The end of one import: the inserted record with the image counts, or one error code.
class AxoImportResult
{
public:
    // exam is the record as inserted; its id is not filled in.
    static AxoImportResult success(ExamList exam, int failedImageCount, int totalImageCount);
    static AxoImportResult failure(AxoImportErrorCode errorCode);

    std::optional<ExamList> exam;
    std::optional<AxoImportErrorCode> errorCode;
    int totalImageCount = 0;
    int failedImageCount = 0;

    bool failed() const { return !exam || errorCode.has_value(); }
    bool partlyFailed() const { return !failed() && failedImageCount > 0; }

private:
    AxoImportResult() = default;
};
