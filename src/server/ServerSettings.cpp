// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerSettings.h"

#include <QDir>
#include <QStandardPaths>

// Fills the settings left empty, on a copy. The data directory is settled first because the others
// are built from it: "/srv/q" gives "/srv/q/images" and "/srv/q/accounts.sqlite".
QString ServerSettings::defaultDataDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("quizmere-server"));
}

ServerSettings ServerSettings::withDefaults() const
{
    ServerSettings result = *this;
    if (result.dataDirectory.isEmpty())
        result.dataDirectory = defaultDataDirectory();
    if (result.imagesDirectory.isEmpty())
        result.imagesDirectory = QDir(result.dataDirectory).filePath(QStringLiteral("images"));
    // Only SQLite names its database by a file path; with another driver an empty name stays
    // empty.
    if (result.database.name.isEmpty() && result.database.driver == QLatin1String("QSQLITE"))
        result.database.name = QDir(result.dataDirectory).filePath(QStringLiteral("accounts.sqlite"));
    return result;
}
