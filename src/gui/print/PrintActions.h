// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintDocument.h"
#include "gui/print/PrintChoiceDialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class Printer;
class PrintJob;
class QDialog;

// What the screens call to print: the choice dialog, then the preview, the print dialog or the
// file dialog, and a job that paints the pages while the window goes on (with a progress
// dialog and Cancel for longer documents). Each step is awaited; nothing blocks the window.
class PrintActions
{
public:
    PrintActions() = delete;

    using Action = PrintChoiceDialog::Action;
    // The document for the dialog's option: wrong answers only (a run), with answers (an exam).
    using Maker = std::function<PrintDocument(bool optionOn)>;
    struct Offer
    {
        PrintChoiceDialog::Choice choice = PrintChoiceDialog::Choice::WithAnswers;
        Maker make;
    };

    static QCoro::Task<> offer(QPointer<QWidget> parent, Offer offer, Action initial);
    // A stored run (its review) or an imported exam, read by id and decoded first.
    static QCoro::Task<> offerRun(QPointer<QWidget> parent, qint64 runId, Action initial);
    static QCoro::Task<> offerExam(QPointer<QWidget> parent, qint64 examId);

    static QCoro::Task<> preview(QPointer<QWidget> parent, PrintDocument document);
    static QCoro::Task<> print(QPointer<QWidget> parent, PrintDocument document);
    // Asks where, offering a name made from the exam's code and the kind of document.
    static QCoro::Task<> savePdf(QPointer<QWidget> parent, PrintDocument document);
    // Starts writing the file, with the progress dialog for longer documents; how it ended is
    // told in a toast. The job deletes itself when it has finished.
    static PrintJob *writePdf(QPointer<QWidget> parent, PrintDocument document, QString path);

    // The preview of `document` on `printer` (both kept by the caller), not yet opened.
    static QDialog *makePreview(QWidget *parent, Printer &printer, const PrintDocument &document);
    // A printer on the locale's paper, at high resolution; null when printing is not available
    // (PrintSupportLibrary::error() says why).
    static std::unique_ptr<Printer> makePrinter(const PrintDocument &document);

    // A file name from the exam's code and the kind of document ("AZ-900-report.pdf").
    static QString fileNameFor(const PrintDocument &document);
    // Documents of more pages show their progress.
    static constexpr int progressFromPages = 4;

private:
    // Starts the job and tells its end (savedPath: the PDF file, empty for a printer).
    static void follow(QPointer<QWidget> parent, PrintJob *job, QString savedPath);
};
