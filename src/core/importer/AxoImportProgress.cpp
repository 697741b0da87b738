// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImportProgress.h"

// Takes over the four values of one report as given, moving the file name into place.
AxoImportProgress::AxoImportProgress(AxoImportStage stage, int completed, int total, std::optional<QString> fileName)
    : m_stage(stage)
    , m_completed(completed)
    , m_total(total)
    , m_fileName(std::move(fileName))
{
}
