// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/UserGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// QUIZMERE_GUIDE_FROM_BINDIR (the installed guide, relative to the programs' directory) and
// QUIZMERE_GUIDE_SOURCE (the guide in the sources) come from src/core/CMakeLists.txt.

QString UserGuide::pathFrom(const QString &programDirectory, const QString &sourceGuide)
{
    QString installed =
        QDir::cleanPath(QDir(programDirectory).filePath(QStringLiteral(QUIZMERE_GUIDE_FROM_BINDIR)));
    if (QFileInfo(installed).isFile())
        return installed;
    if (!sourceGuide.isEmpty() && QFileInfo(sourceGuide).isFile())
        return QDir::cleanPath(sourceGuide);
    return {};
}

QString UserGuide::path()
{
    return pathFrom(QCoreApplication::applicationDirPath(), QStringLiteral(QUIZMERE_GUIDE_SOURCE));
}

QString UserGuide::helpLine()
{
    const QString guide = path();
    if (guide.isEmpty())
        return QStringLiteral("User guide: docs/user-guide.md in the Quizmere sources\n");
    return QStringLiteral("User guide: %1\n").arg(guide);
}
