// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the accounts and sessions live: a Qt SQL driver and its connection. The default is a
// SQLite file; several server processes can share one PostgreSQL database instead
// (driver QPSQL with host, port, user and password).
class DatabaseSettings
{
public:
    QString driver = QStringLiteral("QSQLITE");
    QString name;    // file path for SQLite, database name otherwise
    QString host;
    int port = -1;   // the driver's default
    QString user;
    QString password; // from the environment only; never logged
    QString options;  // driver connect options
};
