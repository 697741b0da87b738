// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/LineChartCanvas.h"

// The chart library (src/charts), opened when the first chart is made: installed beside the
// programs (QUIZMERE_CHARTS_FROM_BINDIR, relative to their directory), else, for a program run
// from the build tree (QUIZMERE_CHARTS_BUILD_TREE), the one built there (QUIZMERE_CHARTS_BUILT);
// all from src/gui/CMakeLists.txt.
class LineChartLibrary
{
public:
    LineChartLibrary() = delete;

    // A new canvas in `parent`, or null when the library cannot be opened (error() says why).
    static LineChartCanvas *makeCanvas(QWidget *parent);
    static QString error();
};
