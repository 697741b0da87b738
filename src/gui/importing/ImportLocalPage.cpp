// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/importing/ImportLocalPage.h"

#include "core/l10n/S.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Screens.h"
#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/ElidedLabel.h"
#include "gui/widgets/MaterialIcons.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Shows an import screen and runs one .axo import from start to end. _startImportFlow() is the
// coroutine in control: it takes the given path or asks for one, runs the import, asks before
// overwriting an exam that exists, reports failures and then replaces the page with the home
// screen. Progress comes back through a callback into _applyProgress(), which like _updateStage()
// stores the state and calls showState() to redraw it. The user can leave at any wait, so the flow
// holds the page through a QPointer and tests it after waiting before it touches the page again.
constexpr char16_t fileDownloadDone = 0xe9aa;
constexpr int iconSize = 56;
constexpr int sideMargin = 32;

// `more` is appended after the last semicolon of the style, so it has to be made of complete
// declarations, such as " font-weight: 600;".
QLabel *centredLabel(const QString &objectName, TextSize size, const QString &color, QWidget *parent,
                     const QString &more = QString())
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    Theme::style(label, QStringLiteral("font-size: $%1; color: %2;%3").arg(TextSizes::name(size), color, more));
    return label;
}

// The import with every failure as a value: none when it threw (a failing lookup of the
// existing exam). Takes everything by value: it runs on when the screen is gone.
QCoro::Task<std::optional<AxoImportResult>> runImport(AxoImportService service, QString path,
                                                      AxoImportService::ProgressCallback onProgress, bool overwrite)
{
    // The co_await has to stay inside the try block: handing the service's task on unawaited would
    // let its exceptions surface in the caller instead.
    try {
        co_return co_await service.importAxoFileDetailed(path, onProgress, overwrite);
    } catch (const std::exception &error) {
        qDebug().noquote() << "import axo failed: look up existing exam " + path + " -> " + QString::fromUtf8(error.what());
    } catch (...) {
        qDebug().noquote() << "import axo failed: look up existing exam " + path;
    }
    // The flow treats an empty result like a failed import without an error code, which leads to
    // the general failure message.
    co_return std::nullopt;
}

} // namespace

ImportLocalPage::ImportLocalPage(Screens &screens, std::optional<QString> sourcePath, QWidget *parent)
    : ImportLocalPage(screens, std::move(sourcePath), AxoImportService(), parent)
{
}

// Only builds the widgets. The import itself is started from initState(), so a page can be
// constructed without touching any file.
ImportLocalPage::ImportLocalPage(Screens &screens, std::optional<QString> sourcePath, AxoImportService importService, QWidget *parent)
    : BasePage(screens, parent)
    , m_sourcePath(std::move(sourcePath))
    , m_importService(std::move(importService))
{
    setObjectName(QStringLiteral("ImportLocalPage"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);
    const S &s = S::current();

    auto *bar = new AppBar(s.import_axo_file(), this);
    m_back = bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"));
    // The toolkit's own word for going back, in the program's language.
    m_back->setAccessibleName(QCoreApplication::translate("QFileDialog", "Back"));
    connect(m_back, &QToolButton::clicked, this, &BasePage::popPage);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("importBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(sideMargin, 0, sideMargin, 0);
    column->setSpacing(0);

    auto *icon = new QLabel(body);
    icon->setObjectName(QStringLiteral("importIcon"));
    Theme::follow(icon, [icon, ratio = devicePixelRatioF()] {
        icon->setPixmap(MaterialIcons::pixmap(fileDownloadDone, iconSize, Theme::color(ThemeRole::Accent), ratio));
    });
    icon->setFixedSize(iconSize, iconSize);
    icon->setAlignment(Qt::AlignCenter);

    auto *heading = centredLabel(QStringLiteral("importHeading"), TextSize::Title, QStringLiteral("@ink(222)"), body,
                                 QStringLiteral(" font-weight: 600;"));
    heading->setText(s.import_axo());
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);


    m_status = centredLabel(QStringLiteral("importStatus"), TextSize::Label, QStringLiteral("@mutedText"), body);

    m_fileNameLabel = new ElidedLabel(body);
    m_fileNameLabel->setObjectName(QStringLiteral("importFileName"));
    m_fileNameLabel->setAlignment(Qt::AlignCenter);
    Theme::style(m_fileNameLabel, QStringLiteral("font-size: $caption; color: @mutedText;"));

    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setFixedHeight(8);
    m_progress->setTextVisible(false);
    Theme::style(m_progress, QStringLiteral("QProgressBar { border: none; border-radius: 4px; background: @primaryTint; }"
                                            "QProgressBar::chunk { border-radius: 4px; background: @accent; }"));

    m_count = centredLabel(QStringLiteral("importCount"), TextSize::Small, QStringLiteral("@ink(222)"), body);

    column->addStretch();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(heading);
    column->addSpacing(12);
    column->addWidget(m_status);
    column->addSpacing(8);
    column->addWidget(m_fileNameLabel);
    column->addSpacing(24);
    column->addWidget(m_progress);
    column->addSpacing(12);
    column->addWidget(m_count);
    column->addStretch();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(body, 1);

    // Comes last because showState() writes to the status, file name, progress and count widgets,
    // which must all exist by now.
    showState();
}

// Copying shares its text with preparing, so the step from one to the other does not change the
// words on the screen. The switch has no default, which lets compilers warn when a new stage is
// not handled; the empty string after it serves values outside the enum.
QString ImportLocalPage::statusTextOf(_ImportStage stage)
{
    const S &s = S::current();
    switch (stage) {
    case _ImportStage::preparing:
    case _ImportStage::copyingFile:
        return s.import_preparing();
    case _ImportStage::selectingFile:
        return s.please_select_a_axo_file();
    case _ImportStage::parsingExam:
        return s.import_parsing_exam();
    case _ImportStage::overwriting:
        return s.import_overwriting();
    case _ImportStage::downloadingImages:
        return s.import_downloading_images();
    case _ImportStage::finishing:
        return s.import_finishing();
    }
    return {};
}

QString ImportLocalPage::_statusText() const
{
    return statusTextOf(m_stage);
}

void ImportLocalPage::initState()
{
    _initializeImportFlow();
}

// The flow starts once the screen has been drawn, and only once.
void ImportLocalPage::_initializeImportFlow()
{
    // With the page as context object, the timer's call is dropped if the page is destroyed first.
    // The mounted() test covers a page that still exists but has already left the screen.
    QTimer::singleShot(0, this, [this] {
        if (m_started || !mounted())
            return;
        m_started = true;
        _startImportFlow();
    });
}

// In its own place: another import screen opened meanwhile stays on top with its dialog.
void ImportLocalPage::goHome()
{
    replaceInPlace(screens().mainPage(0, std::nullopt));
}

// Both halves are needed: the QPointer turns null when the page is destroyed, while mounted()
// tells whether a page that still exists is in use.
bool ImportLocalPage::shown(const QPointer<ImportLocalPage> &page)
{
    return page && page->mounted();
}

// The callback captures the QPointer and not `this`, because the import can go on reporting after
// the page is gone. Such late reports are dropped.
AxoImportService::ProgressCallback ImportLocalPage::progressTo(const QPointer<ImportLocalPage> &page)
{
    return [page](const AxoImportProgress &progress) {
        if (shown(page))
            page->_applyProgress(progress);
    };
}

// After any co_await the page may have been destroyed, so from the first import on members are
// reached through `self`, and only after shown() has confirmed it. The path, the service and the
// callback are locals of the coroutine and stay valid either way.
QCoro::Task<> ImportLocalPage::_startImportFlow()
{
    QPointer<ImportLocalPage> self(this);
    std::optional<QString> path = m_sourcePath;
    // Only a page made without a path opens the file dialog. A given path that is empty skips it
    // and goes home below.
    if (!path)
        path = co_await _pickSourcePath();
    if (!path || path->isEmpty()) {
        if (shown(self))
            self->goHome();
        co_return;
    }
    if (!shown(self))
        co_return;

    // A copy of the service, so that a running import does not depend on a member of a page that
    // may be destroyed meanwhile.
    const AxoImportService service = m_importService;
    const AxoImportService::ProgressCallback progress = progressTo(self);
    // The first attempt never overwrites; an exam that exists comes back as the duplicateExam
    // error and is asked about below.
    std::optional<AxoImportResult> result = co_await runImport(service, *path, progress, false);
    if (!shown(self))
        co_return;

    if (result && result->errorCode == AxoImportErrorCode::duplicateExam) {
        const bool overwrite = co_await self->_showDuplicateConfirmDialog();
        if (!shown(self))
            co_return;
        if (!overwrite) {
            self->goHome();
            co_return;
        }
        // The import's first report replaces this stage before the screen is drawn again.
        self->_updateStage(_ImportStage::overwriting);
        // Runs the whole import again from the same path, this time allowed to overwrite. Its
        // result replaces the first one, so the checks below judge the second attempt.
        result = co_await runImport(service, *path, progress, true);
        if (!shown(self))
            co_return;
    }

    // Covers an import that threw, which has no result and so no error code, as well as one that
    // returned an error. Duplicates were dealt with above, so they do not reach this point from
    // the first attempt.
    if (!result || result->failed()) {
        co_await self->_showImportFailureDialog(result ? result->errorCode : std::nullopt);
        if (shown(self))
            self->goHome();
        co_return;
    }

    // Missing pictures do not make the import a failure: the user is told how many are missing and
    // the flow then ends as a success.
    if (result->failedImageCount > 0) {
        co_await self->_showImageDownloadFailureDialog(result->failedImageCount, result->totalImageCount);
        if (!shown(self))
            co_return;
    }

    self->_updateStage(_ImportStage::finishing);
    self->goHome();
}

// Returns no value when the user cancels, chooses nothing or the dialog disappears; the caller
// then goes home if the page is still shown.
QCoro::Task<std::optional<QString>> ImportLocalPage::_pickSourcePath()
{
    _updateStage(_ImportStage::selectingFile);
    QPointer<QFileDialog> dialog = new QFileDialog(this, S::current().please_select_a_axo_file());
    dialog->setObjectName(QStringLiteral("axoFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("axo (*.axo)"));
    const int answer = co_await AwaitableDialog::open(dialog);
    // The dialog is a child of the page and is destroyed with it, so the QPointer has to be tested
    // before the selection is read.
    if (!dialog)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    // The selection has been copied by now. From here on the dialog is no longer needed, whatever
    // the answer was.
    dialog->deleteLater();
    if (answer != QDialog::Accepted || files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

// Translates the import service's stages into the page's own. The page has two more, selectingFile
// and overwriting, which the flow sets itself through _updateStage().
void ImportLocalPage::_applyProgress(const AxoImportProgress &progress)
{
    if (!mounted())
        return;
    switch (progress.stage()) {
    case AxoImportStage::preparing:
        m_stage = _ImportStage::preparing;
        break;
    case AxoImportStage::copyingFile:
        m_stage = _ImportStage::copyingFile;
        break;
    case AxoImportStage::parsingExam:
        m_stage = _ImportStage::parsingExam;
        break;
    case AxoImportStage::downloadingImages:
        m_stage = _ImportStage::downloadingImages;
        break;
    case AxoImportStage::finishing:
        m_stage = _ImportStage::finishing;
        break;
    }
    // Count, total and file name are replaced together with the stage before the single redraw, so
    // the screen does not mix values from two reports.
    m_completed = progress.completed();
    m_total = progress.total();
    m_fileName = progress.fileName();
    showState();
}

// Changes the stage alone; the count, total and file name of the last report stay stored.
// showState() therefore looks at the stage too before it shows a count.
void ImportLocalPage::_updateStage(_ImportStage stage)
{
    if (!mounted())
        return;
    m_stage = stage;
    showState();
}

// Derives the whole display from the stored fields, so it can be called after any change and in
// any order. The file name's label is hidden while there is no name.
void ImportLocalPage::showState()
{
    m_status->setText(_statusText());
    const QString name = m_fileName.value_or(QString());
    m_fileNameLabel->setFullText(name);
    m_fileNameLabel->setVisible(!name.isEmpty());
    // The total must be above zero because a range of 0 to 0 would make the bar indeterminate.
    // With 3 of 12 pictures done the range is 0 to 12 and the value 3; once the stage moves on to
    // finishing, the bar turns indeterminate even though the total is still 12.
    const bool counting = m_stage == _ImportStage::downloadingImages && m_total > 0;
    if (counting) {
        m_progress->setRange(0, m_total);
        m_progress->setValue(m_completed);
        m_count->setText(S::current().import_progress_count(m_completed, m_total));
    } else {
        m_progress->setRange(0, 0); // indeterminate
    }
    // The bar shows no text of its own, so the status text is given to screen readers as its name.
    m_progress->setAccessibleName(_statusText());
    m_count->setVisible(counting);
    emit displayChanged();
}

QCoro::Task<bool> ImportLocalPage::_showDuplicateConfirmDialog()
{
    const S &s = S::current();
    auto *dialog = new AlertDialog(s.import_duplicate_title(), s.import_duplicate_message(), this);
    dialog->setObjectName(QStringLiteral("duplicateExamDialog"));
    dialog->addAction(s.import_duplicate_cancel(), QStringLiteral("cancelButton"), QDialog::Rejected);
    dialog->addAction(s.import_duplicate_overwrite(), QStringLiteral("overwriteButton"), QDialog::Accepted);
    // Closed without an answer (Escape, the window's close button) counts as Cancel.
    co_return co_await AwaitableDialog::open(dialog) == QDialog::Accepted;
}

// An empty errorCode compares unequal to missingUniqueCode, so an import that threw gets the
// general message, as do all other error codes.
QCoro::Task<> ImportLocalPage::_showImportFailureDialog(std::optional<AxoImportErrorCode> errorCode)
{
    const S &s = S::current();
    const QString message = errorCode == AxoImportErrorCode::missingUniqueCode ? s.import_missing_unique_code_message()
                                                                               : s.import_failed_message();
    auto *dialog = new AlertDialog(s.import_failed_title(), message, this);
    dialog->setObjectName(QStringLiteral("importFailedDialog"));
    dialog->addAction(s.txt_ok(), QStringLiteral("okButton"), QDialog::Accepted);
    co_await AwaitableDialog::open(dialog);
}

// Reuses the progress text for the count, with the failed pictures in place of the completed ones:
// 2 missing of 10 is passed as 2 and 10.
QCoro::Task<> ImportLocalPage::_showImageDownloadFailureDialog(int failedImageCount, int totalImageCount)
{
    const S &s = S::current();
    auto *dialog = new AlertDialog(s.import_partial_images_title(),
                                   s.import_partial_images_message() + QLatin1Char('\n')
                                       + s.import_progress_count(failedImageCount, totalImageCount),
                                   this);
    dialog->setObjectName(QStringLiteral("missingImagesDialog"));
    dialog->addAction(s.txt_ok(), QStringLiteral("okButton"), QDialog::Accepted);
    co_await AwaitableDialog::open(dialog);
}
