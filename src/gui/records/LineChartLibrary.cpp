// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/LineChartLibrary.h"

#include "core/common/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The installed library; the one of the build tree only for a program that runs from that tree
// (a program installed elsewhere never loads code from where it was once built).
QByteArray libraryPath()
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(QDir(programDirectory).filePath(QStringLiteral(QUIZMERE_CHARTS_FROM_BINDIR)));
    const QString buildTree = QDir::cleanPath(QStringLiteral(QUIZMERE_CHARTS_BUILD_TREE));
    const bool inBuildTree = QDir::cleanPath(programDirectory).startsWith(buildTree + QLatin1Char('/'));
    return QFile::encodeName(!QFileInfo::exists(installed) && inBuildTree ? QStringLiteral(QUIZMERE_CHARTS_BUILT) : installed);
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
