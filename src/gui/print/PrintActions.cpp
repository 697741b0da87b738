// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintActions.h"

#include "core/l10n/S.h"
#include "core/print/DocumentWriter.h"
#include "core/print/PrintPageSetup.h"
#include "core/store/LibraryPaths.h"
#include "core/store/ListingQueries.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Toast.h"
#include "gui/print/PrintColors.h"
#include "gui/print/PrintJob.h"
#include "gui/print/PrintProgressDialog.h"
#include "gui/print/PrintSupportLibrary.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Takes a print request from a screen to its end. offerRun() and offerExam() read and decode a
// stored record, offer() asks what to do and makes the document, and preview(), print() or
// savePdf() opens the next dialog; the last two hand the document to a PrintJob, which follow()
// starts and reports on. The event loop runs during each wait, so the parent or a dialog may be
// gone afterwards: both are held in QPointers and looked at again. Once the parent is gone, the
// flow ends without a message.
QWidget *windowOf(const QPointer<QWidget> &parent)
{
    return parent ? parent->window() : nullptr;
}

// An empty message shows nothing, which follow() uses to stay quiet after a successful print. The
// task returned by the toast is dropped on purpose: a QCoro task starts at once and runs on
// without being awaited.
void tell(const QPointer<QWidget> &parent, const QString &message)
{
    if (parent && !message.isEmpty())
        Toast::toast(parent, message);
}

} // namespace

QString PrintActions::fileNameFor(const PrintDocument &document)
{
    // The title serves when the exam has no code. Each run of characters other than word
    // characters, dots and hyphens becomes one hyphen, so "AZ 900: Basics" gives "AZ-900-Basics".
    QString stem = document.examCode.isEmpty() ? document.examTitle : document.examCode;
    stem.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("-"));
    // The replacement never empties a text that had characters, so this name is used only when
    // code and title are both empty.
    if (stem.isEmpty())
        stem = QStringLiteral("quizmere");
    // answersInPlace counts only for a document that is neither a score report nor a run review.
    const char *kind = document.kind == PrintDocument::Kind::ScoreReport ? "-report"
        : document.kind == PrintDocument::Kind::RunReview                ? "-review"
        : document.answersInPlace                                        ? "-answers"
                                                                         : "-test";
    return stem + QLatin1String(kind) + QStringLiteral(".pdf");
}

std::unique_ptr<Printer> PrintActions::makePrinter(const PrintDocument &document)
{
    PrinterDialogs *dialogs = PrintSupportLibrary::dialogs();
    if (!dialogs)
        return nullptr;
    // chopped(4) takes off ".pdf", which has no place in the name given to a printer:
    // "AZ-900-test.pdf" becomes "AZ-900-test".
    std::unique_ptr<Printer> printer = dialogs->makePrinter(fileNameFor(document).chopped(4), QStringLiteral("Quizmere"));
    PrintPageSetup::apply(printer->device());
    return printer;
}

// Needs the print dialogs to be available and does not test for it; a printer that came from
// makePrinter() shows that they are. The painting callback keeps its own copy of the document and
// makes a new writer for each call, so no writer is carried from one painting to the next.
QDialog *PrintActions::makePreview(QWidget *parent, Printer &printer, const PrintDocument &document)
{
    // The preview asks for every page at once, each time it is shown or printed from.
    QDialog *dialog = PrintSupportLibrary::dialogs()->makePreview(printer, parent, [document](QPagedPaintDevice &target) {
        DocumentWriter writer(document, PrintColors::palette());
        if (!writer.paintAll(target))
            qDebug() << "print preview: the pages could not be painted";
    });
    dialog->setObjectName(QStringLiteral("printPreviewDialog"));
    dialog->setAccessibleName(S::current().print_preview());
    dialog->setWindowTitle(S::current().print_preview());
    return dialog;
}

QCoro::Task<> PrintActions::offer(QPointer<QWidget> parent, Offer offer, Action initial)
{
    if (!parent)
        co_return;
    QPointer<PrintChoiceDialog> dialog = new PrintChoiceDialog(offer.choice, initial, windowOf(parent));
    const int result = co_await AwaitableDialog::open(dialog);
    // The dialog is a child of the parent's window and may have been destroyed with it during the
    // wait.
    if (!dialog)
        co_return;
    const Action action = dialog->action();
    const bool optionOn = dialog->optionOn();
    // The choices are copied out above, so the dialog can be released here for every outcome, a
    // cancelled one included.
    dialog->deleteLater();
    if (result != QDialog::Accepted || !parent)
        co_return;
    // Made only after the dialog was accepted, since the option decides the content and a
    // cancelled request needs no document.
    PrintDocument document = offer.make(optionOn);
    switch (action) {
    case Action::Preview:
        co_await preview(parent, std::move(document));
        break;
    case Action::Print:
        co_await print(parent, std::move(document));
        break;
    case Action::SavePdf:
        co_await savePdf(parent, std::move(document));
        break;
    case Action::None:
        break;
    }
}

// Reading the run and decoding its exam may both throw; the error text then goes to a toast. An id
// without a run ends the flow silently.
QCoro::Task<> PrintActions::offerRun(QPointer<QWidget> parent, qint64 runId, Action initial)
{
    std::optional<ExamHistory> record;
    Exam run;
    try {
        record = co_await ListingQueries::runById(runId);
        if (record)
            run = co_await record->getFull_exam();
    } catch (const std::exception &error) {
        tell(parent, S::current().print_failed(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!record || !parent)
        co_return;
    Offer offer;
    offer.choice = PrintChoiceDialog::Choice::WrongOnly;
    // Captured by value, so the maker holds the record and the exam itself and does not depend on
    // the locals of this coroutine.
    offer.make = [record = *record, run](bool wrongOnly) { return PrintDocument::runReview(record, run, wrongOnly); };
    co_await PrintActions::offer(parent, std::move(offer), initial);
}

QCoro::Task<> PrintActions::offerExam(QPointer<QWidget> parent, qint64 examId)
{
    std::optional<ExamList> row;
    Exam exam;
    try {
        row = co_await ListingQueries::examById(examId);
        if (row) {
            ExamHistory copy; // the same decoding as a run's copy
            copy.full_exam = row->full_exam;
            exam = co_await copy.getFull_exam();
        }
    } catch (const std::exception &error) {
        tell(parent, S::current().print_failed(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!row || !parent)
        co_return;
    // The list's title and code, as every screen shows them.
    exam.ExamTitle = row->exam_title ? row->exam_title : exam.ExamTitle;
    // A value in the row wins; when the row has none, the decoded exam keeps its own.
    exam.ExamCode = row->exam_code ? row->exam_code : exam.ExamCode;
    Offer offer;
    offer.choice = PrintChoiceDialog::Choice::WithAnswers;
    const QString directory = LibraryPaths::resolve(row->exam_imagepath.value_or(QString()));
    offer.make = [exam, directory](bool withAnswers) { return PrintDocument::examSheet(exam, directory, withAnswers); };
    co_await PrintActions::offer(parent, std::move(offer), Action::Preview);
}

QCoro::Task<> PrintActions::preview(QPointer<QWidget> parent, PrintDocument document)
{
    if (!parent)
        co_return;
    const std::unique_ptr<Printer> printer = makePrinter(document);
    if (!printer) {
        tell(parent, S::current().print_failed(PrintSupportLibrary::error()));
        co_return;
    }
    QPointer<QDialog> dialog = makePreview(windowOf(parent), *printer, document);
    co_await AwaitableDialog::open(dialog);
    // The printer goes with this frame: the dialog must not outlive it.
    delete dialog.data();
}

QCoro::Task<> PrintActions::print(QPointer<QWidget> parent, PrintDocument document)
{
    if (!parent)
        co_return;
    std::unique_ptr<Printer> printer = makePrinter(document);
    if (!printer) {
        tell(parent, S::current().print_failed(PrintSupportLibrary::error()));
        co_return;
    }
    QPointer<QDialog> dialog = PrintSupportLibrary::dialogs()->makePrintDialog(*printer, windowOf(parent));
    dialog->setObjectName(QStringLiteral("printDialog"));
    const int result = co_await AwaitableDialog::open(dialog);
    // Deleted directly, not later: the dialog was made on this printer, which now passes to the
    // job and is destroyed with it.
    delete dialog.data();
    if (result != QDialog::Accepted || !parent)
        co_return;
    // The job owns the document and the printer, and the window owns the job. The empty path marks
    // a printer job, whose success is not announced.
    follow(parent, new PrintJob(std::move(document), std::move(printer), windowOf(parent)), {});
}

QCoro::Task<> PrintActions::savePdf(QPointer<QWidget> parent, PrintDocument document)
{
    if (!parent)
        co_return;
    const S &s = S::current();
    QPointer<QFileDialog> dialog = new QFileDialog(windowOf(parent), s.print_save_pdf());
    dialog->setObjectName(QStringLiteral("savePdfDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(s.print_pdf_filter());
    // A name typed without a suffix gets this one: "report" becomes "report.pdf".
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(fileNameFor(document));
    const int result = co_await AwaitableDialog::open(dialog);
    // Read before the dialog is deleted; a dialog that went with its window counts as nothing
    // chosen.
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    if (result != QDialog::Accepted || chosen.isEmpty() || !parent)
        co_return;
    writePdf(parent, std::move(document), chosen.first());
}

// The returned job deletes itself after it has finished, so a caller that keeps the pointer needs
// a QPointer. Without a parent the file is still written, but no toast or progress dialog appears.
PrintJob *PrintActions::writePdf(QPointer<QWidget> parent, PrintDocument document, QString path)
{
    auto *job = new PrintJob(std::move(document), path, parent ? windowOf(parent) : nullptr);
    follow(parent, job, path);
    return job;
}

void PrintActions::follow(QPointer<QWidget> parent, PrintJob *job, QString savedPath)
{
    // Told when it ends; nothing waits for it, so a window closed meanwhile leaves nothing
    // waiting (the job goes with it, and a PDF not finished leaves no file).
    QObject::connect(job, &PrintJob::finished, job, [parent, savedPath](bool ok, const QString &error) {
        const S &s = S::current();
        // An empty error on failure is read as a cancel, because PrintJob::cancel() finishes
        // without a text.
        if (ok)
            tell(parent, savedPath.isEmpty() ? QString() : s.print_saved(QDir::toNativeSeparators(savedPath)));
        else
            tell(parent, error.isEmpty() ? s.print_cancelled() : s.print_failed(error));
    });
    // The connection above must exist before the start. Even a failure to begin is reported from
    // the event loop, so the job is still alive for the lines below.
    job->start();
    // A document of 4 pages gets the progress dialog, one of 3 does not.
    if (parent && job->pageCount() >= progressFromPages)
        (new PrintProgressDialog(job, windowOf(parent)))->show();
}
