// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

// Picks file locations: an environment variable wins when it is not empty, else Qt's standard
// location is used. The paths are only worked out; no directory or file is created here.
QString AppPaths::applicationSupportDirectory()
{
    const QString overridden = qEnvironmentVariable("QUIZMERE_DATA_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::preferencesFile()
{
    return QDir(applicationSupportDirectory()).filePath(QStringLiteral("preferences.ini"));
}

QString AppPaths::configFile()
{
    // Returned as written, without cleanPath(); QUIZMERE_DATA_DIR has no influence here.
    QString overridden = qEnvironmentVariable("QUIZMERE_CONFIG");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("quizmere.conf"));
}
