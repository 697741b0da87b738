// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintSupportLibrary.h"

#include "core/common/SharedLibrary.h"

namespace {

// Opens the printing library and calls the function in it that makes the dialogs. The static is
// built on the first call, and dialogs() and error() share it, so error() speaks of the same
// library that dialogs() tried.
const LibraryMaker<MakePrinterDialogs> &printingLibrary()
{
    static const LibraryMaker<MakePrinterDialogs> library(
        SharedLibrary::ofProgram(QStringLiteral(QUIZMERE_PRINTING_FROM_BINDIR), QStringLiteral(QUIZMERE_PRINTING_BUILT),
                                 QStringLiteral(QUIZMERE_PRINTING_BUILD_TREE)),
        "quizmere_make_printer_dialogs");
    return library;
}

} // namespace

PrinterDialogs *PrintSupportLibrary::dialogs()
{
    MakePrinterDialogs *make = printingLibrary().make();
    // Without the library's function there is nothing to call, and the caller gets null.
    return make ? make() : nullptr;
}

QString PrintSupportLibrary::error()
{
    return printingLibrary().error();
}
