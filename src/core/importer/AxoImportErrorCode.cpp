// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportErrorCode.h"

// Maps each error code to the spelling of its enumerator, returned as fixed text.
QString axoImportErrorCodeName(AxoImportErrorCode code)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when one is added to the enum.
    switch (code) {
    case AxoImportErrorCode::sourceFileMissing:
        return QStringLiteral("sourceFileMissing");
    case AxoImportErrorCode::prepareDirectoryFailed:
        return QStringLiteral("prepareDirectoryFailed");
    case AxoImportErrorCode::copyFileFailed:
        return QStringLiteral("copyFileFailed");
    case AxoImportErrorCode::readFileFailed:
        return QStringLiteral("readFileFailed");
    case AxoImportErrorCode::decryptFailed:
        return QStringLiteral("decryptFailed");
    case AxoImportErrorCode::invalidJson:
        return QStringLiteral("invalidJson");
    case AxoImportErrorCode::parseExamFailed:
        return QStringLiteral("parseExamFailed");
    case AxoImportErrorCode::missingUniqueCode:
        return QStringLiteral("missingUniqueCode");
    case AxoImportErrorCode::databaseInsertFailed:
        return QStringLiteral("databaseInsertFailed");
    case AxoImportErrorCode::duplicateExam:
        return QStringLiteral("duplicateExam");
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return QStringLiteral("unknown");
}
