// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ServerSettings.h"

#include <QString>
#include <QStringList>

#include <variant>

// The command line and environment of quizmere-server, turned into settings.
//   quizmere-server [--listen ADDRESS] [--port PORT] [--data DIR] [--images DIR] [--demo]
//                   [--threads N] [--file-threads N] [--reuse-port] [--trusted-proxy ADDRESS[/PREFIX]]...
//                   [--sessions-per-account N] [--sign-ins-per-minute N] [--failures-per-... N]
//                   [--registrations-per-hour N] [--lookups-per-client N]
//                   [--db-driver NAME] [--db-name NAME] [--db-host HOST] [--db-port PORT] [--db-user USER]
// The database settings may also come from QUIZMERE_SERVER_DB_DRIVER, _NAME, _HOST, _PORT, _USER,
// _OPTIONS; its password only from QUIZMERE_SERVER_DB_PASSWORD, so it never shows in a process list.
class ServerCommandLine
{
public:
    ServerCommandLine() = delete;

    // arguments includes the program name first. Gives the settings or a message for the user.
    static std::variant<ServerSettings, QString> parse(const QStringList &arguments);
    static QString helpText();
};
