// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/print/PrinterDialogs.h"

// The printing library (src/printing), opened when the first printer or preview is asked for:
// installed beside the programs (QUIZMERE_PRINTING_FROM_BINDIR, relative to their directory),
// else, for a program run from the build tree (QUIZMERE_PRINTING_BUILD_TREE), the one built there
// (QUIZMERE_PRINTING_BUILT); all from src/gui/CMakeLists.txt.
class PrintSupportLibrary
{
public:
    PrintSupportLibrary() = delete;

    // The printer and its dialogs, or null when the library cannot be opened (error() says why).
    static PrinterDialogs *dialogs();
    static QString error();
};
