// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerCommandLine.h"

#include "core/app/AppPaths.h"
#include "core/app/AppSettings.h"

namespace {

// Builds the server's settings in layers: environment variables first, then the command line over
// them, then the token key, and last the defaults for what is still empty. The first problem ends
// parse() with a message instead of settings. isValueOption() decides which arguments take a
// value, and the chain of comparisons in parse() stores it. The two must name the same options:
// one listed here without a branch there would be accepted and its value dropped.
bool isValueOption(const QString &name)
{
    static const QStringList names{"--listen", "--port", "--data", "--images", "--threads", "--db-driver",
                                   "--db-name", "--db-host", "--db-port", "--db-user", "--trusted-proxy"};
    return names.contains(name);
}

// "ADDRESS" or "ADDRESS/PREFIX"; the address is made the first of its network.
std::optional<QPair<QHostAddress, int>> network(const QString &text)
{
    if (!text.contains(QLatin1Char('/'))) {
        QHostAddress address;
        if (!address.setAddress(text))
            return std::nullopt;
        return QPair<QHostAddress, int>(address, address.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128);
    }
    const auto parsed = QHostAddress::parseSubnet(text);
    if (parsed.first.isNull() || parsed.second < 0)
        return std::nullopt;
    return parsed;
}

// The caller sets the lowest port: 0 for listening, where it asks for a free port, and 1 for the
// database, which must be a real one. The range is checked as int, so 70000 is refused before
// anything is narrowed to 16 bits.
std::optional<int> portNumber(const QString &text, int lowest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > 65535)
        return std::nullopt;
    return value;
}

} // namespace

std::variant<ServerSettings, QString> ServerCommandLine::parse(const QStringList &arguments)
{
    ServerSettings settings;
    DatabaseSettings &db = settings.database;
    // A variable that is set but empty still replaces the field; only an unset one leaves it
    // alone.
    const auto fromEnvironment = [](const char *name, QString &target) {
        if (qEnvironmentVariableIsSet(name))
            target = qEnvironmentVariable(name);
    };
    fromEnvironment("QUIZMERE_SERVER_DB_DRIVER", db.driver);
    fromEnvironment("QUIZMERE_SERVER_DB_NAME", db.name);
    fromEnvironment("QUIZMERE_SERVER_DB_HOST", db.host);
    fromEnvironment("QUIZMERE_SERVER_DB_USER", db.user);
    fromEnvironment("QUIZMERE_SERVER_DB_PASSWORD", db.password);
    fromEnvironment("QUIZMERE_SERVER_DB_OPTIONS", db.options);
    // Kept as text until the arguments are read, so --db-port can replace the variable and only
    // the port that wins is checked. A malformed variable does no harm when the option overrides
    // it.
    QString dbPort;
    fromEnvironment("QUIZMERE_SERVER_DB_PORT", dbPort);

    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--demo")) {
            settings.demo = true;
            continue;
        }
        if (argument == QLatin1String("--reuse-port")) {
            settings.reusePort = true;
            continue;
        }
        if (!isValueOption(argument))
            return QStringLiteral("unknown argument \"%1\"; see --help").arg(argument);
        // From here on the argument is known to take a value, so it must not be the last one.
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(argument);
        // Moves the loop past the value, which is taken as it stands, even if it begins with "--".
        const QString &value = arguments[++i];
        if (argument == QLatin1String("--listen")) {
            if (!settings.listenAddress.setAddress(value))
                return QStringLiteral("--listen: \"%1\" is not an IP address").arg(value);
        } else if (argument == QLatin1String("--port")) {
            const auto port = portNumber(value, 0);
            if (!port)
                return QStringLiteral("--port: \"%1\" is not a port number (0 to 65535)").arg(value);
            settings.port = quint16(*port);
        } else if (argument == QLatin1String("--data")) {
            settings.dataDirectory = value;
        } else if (argument == QLatin1String("--images")) {
            settings.imagesDirectory = value;
        } else if (argument == QLatin1String("--threads")) {
            bool ok = false;
            const int threads = value.toInt(&ok);
            if (!ok || threads < 1 || threads > 256)
                return QStringLiteral("--threads: \"%1\" is not a number from 1 to 256").arg(value);
            settings.workerThreads = threads;
        } else if (argument == QLatin1String("--db-driver")) {
            db.driver = value;
        } else if (argument == QLatin1String("--db-name")) {
            db.name = value;
        } else if (argument == QLatin1String("--db-host")) {
            db.host = value;
        } else if (argument == QLatin1String("--db-port")) {
            dbPort = value;
        } else if (argument == QLatin1String("--db-user")) {
            db.user = value;
        } else if (argument == QLatin1String("--trusted-proxy")) {
            const auto proxy = network(value);
            if (!proxy)
                return QStringLiteral("--trusted-proxy: \"%1\" is not an IP address or network (ADDRESS/PREFIX)").arg(value);
            // The one option that adds up; for the others a repeated option replaces the earlier
            // value.
            settings.trustedProxies << *proxy;
        }
    }
    // With no port given, db.port keeps the value DatabaseSettings starts with.
    if (!dbPort.isEmpty()) {
        const auto port = portNumber(dbPort, 1);
        if (!port)
            return QStringLiteral("database port \"%1\" is not a port number (1 to 65535)").arg(dbPort);
        db.port = *port;
    }

    settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
    // AES takes keys of 128, 192 or 256 bits. The size is counted in UTF-8 bytes, not characters:
    // 15 ASCII letters and one "ü" make 17 bytes and are refused.
    const qsizetype keyBytes = settings.tokenKey.size();
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32)
        return QStringLiteral("the token key (QUIZMERE_TOKEN_KEY, or token_key in %1) must be 16, 24 or 32 bytes long in UTF-8")
            .arg(AppPaths::configFile());
    // Defaults come last because the image directory and the SQLite file are derived from the
    // final data directory.
    return settings.withDefaults();
}

QString ServerCommandLine::helpText()
{
    // "%1" in the text is the marker for the default data directory, filled by arg() below. --help
    // and --version are listed here, but parse() does not know them: main() answers them before it
    // calls parse().
    return QStringLiteral(
        "Usage: quizmere-server [OPTIONS]\n"
        "Serves the Quizmere account service and the exam images.\n\n"
        "  --listen ADDRESS   address to listen on (default 127.0.0.1)\n"
        "  --port PORT        port (default 8420; 0 picks a free one)\n"
        "  --data DIR         data directory (default %1)\n"
        "  --images DIR       image directory, DIR/unique-code/image-path (default DATA/images)\n"
        "  --demo             create the demo account and the example exam's pictures when absent\n"
        "  --threads N        threads for password hashing and the database (default 4)\n"
        "  --reuse-port       let several server processes listen on the same address and port\n"
        "  --trusted-proxy ADDRESS[/PREFIX]   a reverse proxy whose last X-Forwarded-For entry\n"
        "                     names the client (repeatable); from anyone else the header is ignored\n"
        "  --db-driver NAME   Qt SQL driver (default QSQLITE; QPSQL for PostgreSQL)\n"
        "  --db-name NAME     database file or name (default DATA/accounts.sqlite)\n"
        "  --db-host HOST, --db-port PORT, --db-user USER   connection of a database server\n"
        "  --help, --version\n\n"
        "Environment: QUIZMERE_SERVER_DB_DRIVER, _NAME, _HOST, _PORT, _USER, _OPTIONS, _PASSWORD\n"
        "(the password is read only from the environment). The token key is the program's setting:\n"
        "QUIZMERE_TOKEN_KEY, else token_key in the settings file, else the built-in default.\n")
        .arg(ServerSettings::defaultDataDirectory());
}
