// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/print/PrinterDialogs.h"

// PrinterDialogs made of QPrinter, QPrintDialog and QPrintPreviewDialog.
class QtPrinterDialogs : public PrinterDialogs
{
public:
    // The caller owns the printer and must keep it alive as long as a dialog uses it.
    std::unique_ptr<Printer> makePrinter(const QString &documentName, const QString &creator) override;
    QDialog *makePrintDialog(Printer &printer, QWidget *parent) override;
    // The preview may call `paint` several times, so it must be repeatable.
    QDialog *makePreview(Printer &printer, QWidget *parent, std::function<void(QPagedPaintDevice &)> paint) override;
};
