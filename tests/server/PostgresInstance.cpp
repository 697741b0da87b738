// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostgresInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QUuid>

#include <algorithm>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sets up and controls a throwaway PostgreSQL server for the tests. shared() makes one attempt per
// process: initialise() finds the binaries, prepares the directory, picks a port, runs initdb and
// calls start(). The outside programs go through run(), which changes to this user when the
// process is root. Once the server is up, execute() opens a short connection of its own per
// statement, createDatabase() builds on it, and settings() describes the same address to other
// code.
const char *const serverUser = "postgres";

QString newestBinDirectory()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would sort above "16". Names that are not numbers
    // count as 0 and go last.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // Both tools are required, so a version directory without the server programs is passed
        // over for an older one.
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable())
            return bin;
    }
    return {};
}

// Listening on port 0 makes the system choose a number. The probe closes on return, which leaves
// the port for the server to bind; 0 means that listening failed.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// One string behind a function, so that shared() can fill it and unavailableReason() can read it.
// It stays empty unless an attempt failed.
QString &reasonText()
{
    static QString reason;
    return reason;
}

} // namespace

PostgresInstance *PostgresInstance::shared()
{
    static std::unique_ptr<PostgresInstance> instance;
    static bool tried = false;
    // Set before the attempt, so a failure is remembered as well: later calls return nullptr at
    // once instead of running initdb again.
    if (!tried) {
        tried = true;
        std::unique_ptr<PostgresInstance> made(new PostgresInstance);
        if (made->initialise(&reasonText()))
            instance = std::move(made);
    }
    return instance.get();
}

QString PostgresInstance::unavailableReason()
{
    return reasonText();
}

// The body runs before the members are destroyed, so the server is down before m_directory removes
// its files. An immediate stop skips the orderly shutdown, which is fine for data about to be
// deleted.
PostgresInstance::~PostgresInstance()
{
    if (m_running)
        run(m_bin + QStringLiteral("/pg_ctl"), {"-D", m_directory.filePath("data"), "-m", "immediate", "-w", "stop"});
}

bool PostgresInstance::initialise(QString *reason)
{
    m_bin = newestBinDirectory();
    if (m_bin.isEmpty()) {
        *reason = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *reason = QStringLiteral("the Qt PostgreSQL driver is missing (libqt6sql6-psql)");
        return false;
    }
    if (!m_directory.isValid()) {
        *reason = QStringLiteral("no temporary directory");
        return false;
    }
    if (geteuid() == 0) {
        // The server's user owns its directory; root may still remove it afterwards.
        const passwd *user = getpwnam(serverUser);
        // The temporary directory is open to its owner alone, so without the change of owner
        // initdb, run as the other user, could not create "data" in it.
        if (!user || chown(QFile::encodeName(m_directory.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            *reason = QStringLiteral("running as root without a usable \"postgres\" user");
            return false;
        }
    }
    // Chosen once and kept, so settings handed out earlier still fit after stop() and start().
    m_port = freePort();
    QString output;
    // Trust authentication is why settings() and execute() give no password, and -U fixes the
    // superuser's name whatever system user runs initdb.
    if (!run(m_bin + QStringLiteral("/initdb"), {"-D", m_directory.filePath("data"), "-U", "postgres", "--auth=trust",
                                                 "-E", "UTF8", "--no-sync", "--no-instructions"},
             &output)) {
        *reason = QStringLiteral("initdb failed: ") + output.right(500);
        return false;
    }
    if (!start()) {
        *reason = QStringLiteral("pg_ctl start failed");
        return false;
    }
    return true;
}

bool PostgresInstance::start()
{
    // -k puts the Unix socket into the temporary directory instead of the system's default place.
    // The whole string is one argument that pg_ctl passes on to the server.
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off")
                                .arg(m_port)
                                .arg(m_directory.path());
    QString output;
    // -w waits until the server is ready, and -l sends its log to a file rather than into the pipe
    // that run() reads.
    m_running = run(m_bin + QStringLiteral("/pg_ctl"),
                    {"-D", m_directory.filePath("data"), "-o", options, "-l", m_directory.filePath("server.log"), "-w",
                     "start"},
                    &output);
    if (!m_running)
        qWarning("pg_ctl start: %s", qPrintable(output));
    return m_running;
}

bool PostgresInstance::stop()
{
    // A fast stop disconnects the clients and shuts down in order, so start() finds the data
    // complete. If it fails, m_running stays true and the destructor tries again.
    const bool stopped
        = run(m_bin + QStringLiteral("/pg_ctl"), {"-D", m_directory.filePath("data"), "-m", "fast", "-w", "stop"});
    if (stopped)
        m_running = false;
    return stopped;
}

bool PostgresInstance::run(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The server's user may have no access to the directory the tests were started from.
    process.setWorkingDirectory(m_directory.path());
    // The "--" ends runuser's own options, so "-D" and the rest reach the program.
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{"-u", serverUser, "--", program} + arguments);
    else
        process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A failed start, a timeout, a crash and a non-zero exit code all count as failure.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

DatabaseSettings PostgresInstance::settings(const QString &database) const
{
    DatabaseSettings settings;
    settings.driver = QStringLiteral("QPSQL");
    settings.name = database;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_port;
    settings.user = QStringLiteral("postgres");
    return settings;
}

bool PostgresInstance::execute(const QString &database, const QString &statement)
{
    // A fresh name per call, because adding a connection under a name in use would replace that
    // connection.
    const QString name = QStringLiteral("postgres-instance-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // The inner block destroys db and query before removeDatabase(), which warns about a
        // connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(statement);
            if (!ok)
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        } else {
            qWarning("cannot reach the test PostgreSQL: %s", qPrintable(db.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool PostgresInstance::createDatabase(const QString &database)
{
    // Sent through the "postgres" database, which initdb creates. A name that already exists makes
    // the statement fail and returns false.
    return execute(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
}
