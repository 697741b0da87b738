// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/QtPrinterDialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Implements printers and their dialogs with Qt's print support. makePrinter hands out a QtPrinter
// as a plain Printer, and the two dialog makers cast it back to reach the QPrinter inside. The
// exported function at the end gives access to the one factory object.
class QtPrinter : public Printer
{
public:
    QtPrinter()
        : printer(QPrinter::HighResolution)
    {
    }

    QPagedPaintDevice &device() override { return printer; }
    QString name() const override { return printer.printerName(); }
    void abort() override { printer.abort(); }

    QPrinter printer;
};

// Every Printer the dialogs are given was made by makePrinter below.
QPrinter *qtPrinterOf(Printer &printer)
{
    return &static_cast<QtPrinter &>(printer).printer;
}

} // namespace

std::unique_ptr<Printer> QtPrinterDialogs::makePrinter(const QString &documentName, const QString &creator)
{
    auto made = std::make_unique<QtPrinter>();
    made->printer.setDocName(documentName);
    made->printer.setCreator(creator);
    return made;
}

QDialog *QtPrinterDialogs::makePrintDialog(Printer &printer, QWidget *parent)
{
    // The dialog works on the caller's QPrinter, not on a copy, so the choices made in it apply to
    // that printer.
    return new QPrintDialog(qtPrinterOf(printer), parent);
}

QDialog *QtPrinterDialogs::makePreview(Printer &printer, QWidget *parent, std::function<void(QPagedPaintDevice &)> paint)
{
    auto *dialog = new QPrintPreviewDialog(qtPrinterOf(printer), parent);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint = std::move(paint)](QPrinter *target) { paint(*target); });
    return dialog;
}

extern "C" __attribute__((visibility("default"))) PrinterDialogs *quizmere_make_printer_dialogs()
{
    // Built at the first call and kept until the program ends; the caller must not delete it.
    static QtPrinterDialogs dialogs;
    return &dialogs;
}
