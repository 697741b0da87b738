// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImportStage.h"

#include <QString>

#include <optional>

// One progress report of the import. completed counts the images processed so far, total the
// images the exam names (both 0 outside the image stage); fileName is the base name of the
// source file, absent only in the very first report.
class AxoImportProgress
{
public:
    AxoImportProgress(AxoImportStage stage, int completed, int total, std::optional<QString> fileName);

    AxoImportStage stage() const { return m_stage; }
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    const std::optional<QString> &fileName() const { return m_fileName; }

    friend bool operator==(const AxoImportProgress &, const AxoImportProgress &) = default;

private:
    AxoImportStage m_stage;
    int m_completed;
    int m_total;
    std::optional<QString> m_fileName;
};
