// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/LineChartLibrary.h"

#include "core/common/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QByteArray libraryPath()
{
    const QString installed = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QUIZMERE_CHARTS_FROM_BINDIR)));
    return QFile::encodeName(QFileInfo::exists(installed) ? installed : QStringLiteral(QUIZMERE_CHARTS_BUILT));
}

class ChartLibrary : public LibraryOnFirstUse<ChartLibrary>
{
public:
    MakeLineChartCanvas *make = nullptr;

private:
    friend class LibraryOnFirstUse<ChartLibrary>;
    ChartLibrary()
        : m_library(libraryPath())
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
