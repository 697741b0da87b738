#pragma once

#include "DatabaseSettings.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// Everything a server process needs to start. Empty directories and database name are filled
// from the data directory by withDefaults().
class ServerSettings
{
public:
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 port = 8420;     // 0: any free port (tests)
    QString dataDirectory;   // accounts database (SQLite) lives here
    QString imagesDirectory; // images-dir/unique-code/image-path
    bool demo = false;
    DatabaseSettings database;
    qsizetype maxBodyBytes = 16 * 1024;
    QByteArray tokenKey;     // AES key of the account token, the client's token key setting

    // The server's own per-user data directory (not the program's).
    static QString defaultDataDirectory();

    ServerSettings withDefaults() const;
};
