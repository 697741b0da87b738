// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// A printer of the system, made by PrinterDialogs.
class Printer
{
public:
    virtual ~Printer() = default;

    // What the pages are painted on (DocumentWriter::begin).
    virtual QPagedPaintDevice &device() = 0;
    // The printer's name as the system knows it; empty when none is chosen yet.
    virtual QString name() const = 0;
    // Stops a job begun on the device; what was sent is dropped where the system can.
    virtual void abort() = 0;
};

// The printer, the print dialog and the print preview, from Qt Print Support in a library of its
// own (src/printing, opened by PrintSupportLibrary when the first printer is asked for), so that
// the program starts without Qt Print Support. Only Qt's own types cross between the two.
class PrinterDialogs
{
public:
    virtual ~PrinterDialogs() = default;

    // A printer at high resolution, with the document's name for the printer's queue.
    virtual std::unique_ptr<Printer> makePrinter(const QString &documentName, const QString &creator) = 0;
    // The system's print dialog for `printer` (which the caller keeps), not yet opened.
    virtual QDialog *makePrintDialog(Printer &printer, QWidget *parent) = 0;
    // The preview of the pages `paint` draws on `printer` (which the caller keeps), not yet
    // opened; `paint` is called whenever the preview needs the pages again.
    virtual QDialog *makePreview(Printer &printer, QWidget *parent, std::function<void(QPagedPaintDevice &)> paint) = 0;
};

// The function of the printing library that makes its PrinterDialogs, one for the process.
extern "C" {
using MakePrinterDialogs = PrinterDialogs *();
}
