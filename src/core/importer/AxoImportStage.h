// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The stage a progress report of the import belongs to. The pipeline reports them in another
// order than they are declared: preparing, parsingExam, copyingFile, downloadingImages,
// finishing.
enum class AxoImportStage {
    preparing,
    copyingFile,
    parsingExam,
    downloadingImages,
    finishing,
};

// The value's name as written in code ("copyingFile").
QString axoImportStageName(AxoImportStage stage);
