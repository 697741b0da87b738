// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/LineChartLibrary.h"

#include "core/common/SharedLibrary.h"

namespace {

// Opens the chart library through one function-local static, built on first use and shared by
// makeCanvas() and error(), so error() reports on the same library that makeCanvas() tried.
const LibraryMaker<MakeLineChartCanvas> &chartLibrary()
{
    static const LibraryMaker<MakeLineChartCanvas> library(
        SharedLibrary::ofProgram(QStringLiteral(QUIZMERE_CHARTS_FROM_BINDIR), QStringLiteral(QUIZMERE_CHARTS_BUILT),
                                 QStringLiteral(QUIZMERE_CHARTS_BUILD_TREE)),
        "quizmere_make_line_chart_canvas");
    return library;
}

} // namespace

LineChartCanvas *LineChartLibrary::makeCanvas(QWidget *parent)
{
    MakeLineChartCanvas *make = chartLibrary().make();
    // A null maker is passed on as a null canvas, which callers must check.
    return make ? make(parent) : nullptr;
}

QString LineChartLibrary::error()
{
    return chartLibrary().error();
}
