// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintSupportLibrary.h"

#include "core/common/SharedLibrary.h"

namespace {

class PrintingLibrary : public LibraryOnFirstUse<PrintingLibrary>
{
public:
    MakePrinterDialogs *make = nullptr;

private:
    friend class LibraryOnFirstUse<PrintingLibrary>;
    PrintingLibrary()
        : m_library(SharedLibrary::ofProgram(QStringLiteral(QUIZMERE_PRINTING_FROM_BINDIR), QStringLiteral(QUIZMERE_PRINTING_BUILT),
                                             QStringLiteral(QUIZMERE_PRINTING_BUILD_TREE)))
    {
        m_library.resolve("quizmere_make_printer_dialogs", make);
        m_error = m_library.error();
    }

    SharedLibrary m_library;
};

} // namespace

PrinterDialogs *PrintSupportLibrary::dialogs()
{
    const PrintingLibrary &library = PrintingLibrary::instance();
    return library.isLoaded() ? library.make() : nullptr;
}

QString PrintSupportLibrary::error()
{
    return PrintingLibrary::instance().error();
}
