// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescriptorLimit.h"
#include "QuizmereServer.h"
#include "ServerCommandLine.h"

#include <QCoreApplication>

#include <cstdio>

// Starts the server process: answers --help and --version, parses the settings, starts the server
// and enters the event loop. The exit code is 2 for bad arguments or settings and 1 when an
// exception ends the start.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program's name, so the settings file (and its token key) is the program's own.
    QCoreApplication::setApplicationName(QStringLiteral("Quizmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));

    const QStringList arguments = QCoreApplication::arguments();
    // Checked before parsing, so help is printed even when other arguments or the token key are
    // invalid.
    if (arguments.contains(QLatin1String("--help"))) {
        std::printf("%s", qPrintable(ServerCommandLine::helpText()));
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        std::printf("quizmere-server %s\n", QUIZMERE_VERSION);
        return 0;
    }

    const auto parsed = ServerCommandLine::parse(arguments);
    if (const auto *message = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "quizmere-server: %s\n", qPrintable(*message));
        return 2;
    }

    // Done before the server exists, so the limit is raised before it opens a socket.
    raiseDescriptorLimit();
    QuizmereServer server(std::get<ServerSettings>(parsed));
    try {
        // Reports the port in use, which differs from the setting when that is 0.
        const quint16 port = server.start();
        std::fprintf(stderr, "quizmere-server: listening on %s port %u\n",
                     qPrintable(server.settings().listenAddress.toString()), unsigned(port));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quizmere-server: %s\n", error.what());
        return 1;
    }
    return QCoreApplication::exec();
}
