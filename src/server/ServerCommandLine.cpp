// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerCommandLine.h"

#include "core/app/AppPaths.h"
#include "core/app/AppSettings.h"

namespace {

// The options that take a whole number, each with its range and the setting it fills.
struct NumberOption
{
    // The option as typed, dashes included; it is compared whole.
    const char *name;
    // Both bounds are themselves allowed.
    int lowest;
    int highest;
    // Gives a reference to the int to fill. A function can reach into nested parts such as
    // attemptRules, which a plain pointer to a member of ServerSettings could not.
    int &(*setting)(ServerSettings &);
};

// A row here is all that parsing a new number option takes, since isValueOption() and parse() both
// search this table. The help text is written separately.
const NumberOption numberOptions[] = {
    {"--threads", 1, 256, [](ServerSettings &s) -> int & { return s.workerThreads; }},
    {"--file-threads", 1, 64, [](ServerSettings &s) -> int & { return s.fileThreads; }},
    {"--sessions-per-account", 1, 10000, [](ServerSettings &s) -> int & { return s.sessionsPerAccount; }},
    {"--sign-ins-per-minute", 1, 100000, [](ServerSettings &s) -> int & { return s.attemptRules.signInsPerAccount; }},
    {"--failures-per-address", 1, 100000, [](ServerSettings &s) -> int & { return s.attemptRules.failuresPerClient; }},
    {"--failures-per-address-and-account", 1, 100000,
     [](ServerSettings &s) -> int & { return s.attemptRules.failuresPerClientAndAccount; }},
    {"--failures-per-network", 1, 100000, [](ServerSettings &s) -> int & { return s.attemptRules.failuresPerNetwork; }},
    {"--failures-per-network-and-account", 1, 100000,
     [](ServerSettings &s) -> int & { return s.attemptRules.failuresPerNetworkAndAccount; }},
    {"--registrations-per-hour", 1, 100000,
     [](ServerSettings &s) -> int & { return s.attemptRules.registrationsPerClient; }},
    {"--lookups-per-client", 1, 100000, [](ServerSettings &s) -> int & { return s.attemptRules.lookupsPerClient; }},
    {"--sync-runs-per-account", 1, 100000000, [](ServerSettings &s) -> int & { return s.syncLimits.accountRuns; }},
};

// Gives nullptr for a name that is not in the table; isValueOption() uses that as its yes or no.
const NumberOption *numberOption(const QString &name)
{
    for (const NumberOption &option : numberOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Whether the argument after this one is its value. A new option that is not a number needs its
// name here and a branch in parse(): without the name it is refused as unknown, without the branch
// its value is read and dropped.
bool isValueOption(const QString &name)
{
    static const QStringList names{"--listen", "--port", "--data", "--images", "--db-driver",
                                   "--db-name", "--db-host", "--db-port", "--db-user", "--trusted-proxy"};
    return names.contains(name) || numberOption(name);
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

// The caller sets the lowest port: 0 has a meaning for listening but none for a database
// connection. Text that is not wholly a number, such as "80x", gives nullopt, as does anything
// above 65535.
std::optional<int> portNumber(const QString &text, int lowest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > 65535)
        return std::nullopt;
    return value;
}

} // namespace

// Settings are laid over each other in order: the defaults, then the environment, then the
// arguments, so an argument wins over its variable. An option given twice keeps its last value,
// except --trusted-proxy, which collects. The first mistake ends the parse with its message, and
// no settings are given.
std::variant<ServerSettings, QString> ServerCommandLine::parse(const QStringList &arguments)
{
    ServerSettings settings;
    DatabaseSettings &db = settings.database;
    // Tests whether the variable is set, not whether it has text: one that is set but empty still
    // replaces the default.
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
    // Kept as text until both sources have been read, so that a bad port in the environment does
    // no harm when --db-port replaces it.
    QString dbPort;
    fromEnvironment("QUIZMERE_SERVER_DB_PORT", dbPort);

    // Starts at 1 to pass over the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--demo")) {
            settings.demo = true;
            continue;
        }
        if (argument == QLatin1String("--example-pictures")) {
            settings.examplePictures = true;
            continue;
        }
        if (argument == QLatin1String("--reuse-port")) {
            settings.reusePort = true;
            continue;
        }
        // Comes before the look for a value, so that a mistyped last option is reported as unknown
        // and not as lacking a value.
        if (!isValueOption(argument))
            return QStringLiteral("unknown argument \"%1\"; see --help").arg(argument);
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(argument);
        // Takes the next argument whatever it looks like and moves past it: "--data --demo" names
        // a directory "--demo" and does not turn the demo on.
        const QString &value = arguments[++i];
        // For example "--threads 0" is refused with the range 1 to 256 from the table, and so is a
        // value too large for an int, as toInt() then reports failure.
        if (const NumberOption *option = numberOption(argument)) {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number < option->lowest || number > option->highest)
                return QStringLiteral("%1: \"%2\" is not a number from %3 to %4")
                    .arg(argument, value)
                    .arg(option->lowest)
                    .arg(option->highest);
            // Writes through the reference into the settings being built.
            option->setting(settings) = number;
        } else if (argument == QLatin1String("--listen")) {
            // Only a literal address is read; a host name such as localhost is refused, as nothing
            // is looked up.
            if (!settings.listenAddress.setAddress(value))
                return QStringLiteral("--listen: \"%1\" is not an IP address").arg(value);
        } else if (argument == QLatin1String("--port")) {
            const auto port = portNumber(value, 0);
            if (!port)
                return QStringLiteral("--port: \"%1\" is not a port number (0 to 65535)").arg(value);
            // portNumber() has kept the value within 0 to 65535, so the narrowing loses nothing.
            settings.port = quint16(*port);
        } else if (argument == QLatin1String("--data")) {
            settings.dataDirectory = value;
        } else if (argument == QLatin1String("--images")) {
            settings.imagesDirectory = value;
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
            // Added to the list, as the option may be repeated.
            settings.trustedProxies << *proxy;
        }
    }
    // Empty when neither source gave a port; the default in the database settings then stands.
    if (!dbPort.isEmpty()) {
        const auto port = portNumber(dbPort, 1);
        if (!port)
            return QStringLiteral("database port \"%1\" is not a port number (1 to 65535)").arg(dbPort);
        db.port = *port;
    }

    // The key comes from the program's settings and has no option here, so it is checked even when
    // the arguments are all in order.
    settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
    const qsizetype keyBytes = settings.tokenKey.size();
    // The key lengths of AES-128, AES-192 and AES-256. UTF-8 bytes count, not characters: 16
    // characters of which one is "é" make 17 bytes and are refused.
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32)
        return QStringLiteral("the token key (QUIZMERE_TOKEN_KEY, or token_key in %1) must be 16, 24 or 32 bytes long in UTF-8")
            .arg(AppPaths::configFile());
    // Comes last because the image directory and database name left empty are derived from the
    // data directory, which an argument may have changed.
    return settings.withDefaults();
}

// Only the data directory is filled in, at %1. The other defaults and ranges are plain text, such
// as port 8420 and 4 threads, and must be changed along with ServerSettings and the number table.
QString ServerCommandLine::helpText()
{
    return QStringLiteral(
        "Usage: quizmere-server [OPTIONS]\n"
        "Serves the Quizmere account service and the exam images.\n\n"
        "  --listen ADDRESS   address to listen on (default 127.0.0.1)\n"
        "  --port PORT        port (default 8420; 0 picks a free one)\n"
        "  --data DIR         data directory (default %1)\n"
        "  --images DIR       image directory, DIR/unique-code/image-path (default DATA/images)\n"
        "  --demo             create the demo account and the example exam's pictures when absent\n"
        "  --example-pictures put the example exam's pictures into the image directory when absent\n"
        "                     (no demo account; the package's service starts with it)\n"
        "  --threads N        threads for password hashing and the database (default 4)\n"
        "  --file-threads N   threads that serve the pictures, apart from those (default 2)\n"
        "  --reuse-port       let several server processes listen on the same address and port\n"
        "  --trusted-proxy ADDRESS[/PREFIX]   a reverse proxy whose last X-Forwarded-For entry\n"
        "                     names the client (repeatable); from anyone else the header is ignored.\n"
        "                     An entry that is no address (with or without port) is answered 400\n"
        "  --sessions-per-account N   live sessions of one account; the oldest end first (default 20)\n"
        "  --sign-ins-per-minute N    successful sign-ins of one account per minute (default 30)\n"
        "  --failures-per-address-and-account N   failed sign-ins to one account from one client\n"
        "                     address within 15 minutes before it is turned away (default 5)\n"
        "  --failures-per-address N   the same for any accounts (default 20)\n"
        "  --failures-per-network-and-account N, --failures-per-network N   the same for all\n"
        "                     addresses of the client's IPv6 /64 or IPv4 /24 together (defaults 25, 100)\n"
        "  --registrations-per-hour N   registrations from one client per hour (default 10)\n"
        "  --lookups-per-client N   address look-ups (/hasuser) from one client per 15 minutes\n"
        "                     (default 30); a client is an IPv4 address or an IPv6 /64\n"
        "  --sync-runs-per-account N   runs one account may keep on the server for sync\n"
        "                     (default 50000; also at most 1 GiB of runs, and 8 MiB a run)\n"
        "  --db-driver NAME   Qt SQL driver (default QSQLITE; QPSQL for PostgreSQL)\n"
        "  --db-name NAME     database file or name (default DATA/accounts.sqlite)\n"
        "  --db-host HOST, --db-port PORT, --db-user USER   connection of a database server\n"
        "  --help, --version\n\n"
        "Environment: QUIZMERE_SERVER_DB_DRIVER, _NAME, _HOST, _PORT, _USER, _OPTIONS, _PASSWORD\n"
        "(the password is read only from the environment). The token key is the program's setting:\n"
        "QUIZMERE_TOKEN_KEY, else token_key in the settings file, else the built-in default.\n")
        .arg(ServerSettings::defaultDataDirectory());
}
