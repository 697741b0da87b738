// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/importer/AxoImportResult.h"
#include "core/importer/AxoImportService.h"
#include "gui/navigation/BasePage.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class ElidedLabel;
class QLabel;
class QProgressBar;
class QToolButton;
class Screens;

// The screen that runs one import of an .axo file: asks for the file unless it was opened with
// one, shows the stages and the image progress, asks before overwriting an exam that is already
// imported, reports failures and missing images, then replaces itself by a fresh home screen.
// Closed in the middle, it lets the import run to its end and shows nothing more.
class ImportLocalPage : public BasePage
{
    Q_OBJECT
public:
    // The stages keep the name they are known by; the leading underscore is part of it.
    enum class _ImportStage { // NOLINT(bugprone-reserved-identifier)
        preparing,
        selectingFile,
        copyingFile,
        parsingExam,
        overwriting,
        downloadingImages,
        finishing,
    };
    Q_ENUM(_ImportStage)

    explicit ImportLocalPage(Screens &screens, std::optional<QString> sourcePath = std::nullopt, QWidget *parent = nullptr);
    // With an import service of its own making (other collaborators).
    ImportLocalPage(Screens &screens, std::optional<QString> sourcePath, AxoImportService importService, QWidget *parent = nullptr);

    const std::optional<QString> &sourcePath() const { return m_sourcePath; }
    bool started() const { return m_started; }
    _ImportStage displayedStage() const { return m_stage; }
    int completedCount() const { return m_completed; }
    int totalCount() const { return m_total; }
    const std::optional<QString> &fileName() const { return m_fileName; }
    QString _statusText() const;
    static QString statusTextOf(_ImportStage stage);

    // The progress callback handed to the import: shows the report's stage, counts and file
    // name at once, while the screen is shown.
    void _applyProgress(const AxoImportProgress &progress);

signals:
    // The shown stage, counts or file name changed (the widgets already show the new state).
    void displayChanged();

protected:
    void initState() override;

private:
    void _initializeImportFlow();
    QCoro::Task<> _startImportFlow();
    QCoro::Task<std::optional<QString>> _pickSourcePath();
    void _updateStage(_ImportStage stage);
    QCoro::Task<bool> _showDuplicateConfirmDialog();
    QCoro::Task<> _showImportFailureDialog(std::optional<AxoImportErrorCode> errorCode);
    QCoro::Task<> _showImageDownloadFailureDialog(int failedImageCount, int totalImageCount);
    void showState();
    void goHome();

    static bool shown(const QPointer<ImportLocalPage> &page);
    static AxoImportService::ProgressCallback progressTo(const QPointer<ImportLocalPage> &page);

    std::optional<QString> m_sourcePath;
    AxoImportService m_importService;
    bool m_started = false;
    _ImportStage m_stage = _ImportStage::preparing;
    int m_completed = 0;
    int m_total = 0;
    std::optional<QString> m_fileName;

    QToolButton *m_back;
    QLabel *m_status;
    ElidedLabel *m_fileNameLabel;
    QProgressBar *m_progress;
    QLabel *m_count;
};
