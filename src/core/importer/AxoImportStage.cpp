// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportStage.h"

// Gives each stage a fixed text spelled like its enumerator; without a default label compilers can
// warn about an unhandled stage, and a value outside the enum ends as "unknown".
QString axoImportStageName(AxoImportStage stage)
{
    switch (stage) {
    case AxoImportStage::preparing:
        return QStringLiteral("preparing");
    case AxoImportStage::copyingFile:
        return QStringLiteral("copyingFile");
    case AxoImportStage::parsingExam:
        return QStringLiteral("parsingExam");
    case AxoImportStage::downloadingImages:
        return QStringLiteral("downloadingImages");
    case AxoImportStage::finishing:
        return QStringLiteral("finishing");
    }
    return QStringLiteral("unknown");
}
