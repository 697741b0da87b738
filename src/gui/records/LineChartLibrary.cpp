// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/LineChartLibrary.h"

#include "core/common/SharedLibrary.h"

namespace {

class ChartLibrary : public LibraryOnFirstUse<ChartLibrary>
{
public:
    MakeLineChartCanvas *make = nullptr;

private:
    friend class LibraryOnFirstUse<ChartLibrary>;
    ChartLibrary()
        : m_library(SharedLibrary::ofProgram(QStringLiteral(QUIZMERE_CHARTS_FROM_BINDIR), QStringLiteral(QUIZMERE_CHARTS_BUILT),
                                             QStringLiteral(QUIZMERE_CHARTS_BUILD_TREE)))
    {
        m_library.resolve("quizmere_make_line_chart_canvas", make);
        m_error = m_library.error();
    }

    SharedLibrary m_library;
};

} // namespace

LineChartCanvas *LineChartLibrary::makeCanvas(QWidget *parent)
{
    const ChartLibrary &library = ChartLibrary::instance();
    return library.isLoaded() ? library.make(parent) : nullptr;
}

QString LineChartLibrary::error()
{
    return ChartLibrary::instance().error();
}
