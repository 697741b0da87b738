// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateKeyring.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The variables that point the daemons at the temporary directory, never at the user's.
QProcessEnvironment daemonEnvironment(const QString &root, const QString &address)
{
    // Starts from the test's own environment, so PATH and the like carry over, and then replaces
    // what would lead to the user's files, desktop or bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The address is empty while the bus itself is being started. The variable is removed then,
    // because the inherited value would name the user's session bus.
    if (address.isEmpty())
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    else
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    return environment;
}

// A daemon of the test ends with the test, even when the test itself crashes.
std::unique_ptr<QProcess> daemonProcess()
{
    auto process = std::make_unique<QProcess>();
    // The modifier runs in the child between fork and exec, where only async-signal-safe calls are
    // allowed, so it must stay this small. Linux ties the signal to the thread that started the
    // child: start the daemons from a thread that lives as long as they are needed.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    return process;
}

void stop(std::unique_ptr<QProcess> &process)
{
    // Covers a daemon that was never created because an earlier step failed, and one that has
    // already ended.
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Asks with SIGTERM first and kills after five seconds; the second wait collects the killed
    // process, so a stop takes about ten seconds at worst.
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace

PrivateKeyring::PrivateKeyring()
{
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one, and the destructor has to restore the right one of the two.
    m_hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    m_savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary directory");
        return;
    }
    for (const char *sub : {"data", "config", "cache", "runtime"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    // The XDG base directory specification wants the runtime directory open to its owner alone.
    QFile::setPermissions(m_dir.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The order matters: the keyring needs the address that startBus reads. This process is
    // pointed at the new bus only when both run; after a failure its environment is as before and
    // m_problem says why.
    if (startBus() && startKeyring())
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

PrivateKeyring::~PrivateKeyring()
{
    // The keyring is a client of the bus, so it goes first. The temporary directory outlives both,
    // as members are destroyed only after this body.
    stop(m_keyring);
    stop(m_bus);
    if (m_hadAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool PrivateKeyring::startBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    m_bus = daemonProcess();
    m_bus->setProcessEnvironment(daemonEnvironment(m_dir.path(), QString()));
    // Without forking the daemon stays this QProcess's direct child, which stop() and the death
    // signal depend on. It prints its address on descriptor 1, standard output, where the loop
    // below reads it.
    m_bus->start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                          QStringLiteral("--address=unix:path=") + m_dir.path() + QStringLiteral("/runtime/bus"),
                          QStringLiteral("--print-address=1")});
    if (!m_bus->waitForStarted(5000)) {
        m_problem = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // A started process need not be listening yet; the printed line is the sign. Waiting for a
    // whole line, for up to about ten seconds, avoids taking half an address.
    while (!m_bus->canReadLine() && timer.elapsed() < 10000)
        m_bus->waitForReadyRead(200);
    m_address = QString::fromUtf8(m_bus->readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    return true;
}

bool PrivateKeyring::startKeyring()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty()) {
        m_problem = QStringLiteral("gnome-keyring-daemon is not installed");
        return false;
    }
    m_keyring = daemonProcess();
    m_keyring->setProcessEnvironment(daemonEnvironment(m_dir.path(), m_address));
    // Error output joins standard output, so the message for a daemon that ended early can quote
    // both.
    m_keyring->setProcessChannelMode(QProcess::MergedChannels);
    m_keyring->start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                              QStringLiteral("--components=secrets")});
    if (!m_keyring->waitForStarted(5000)) {
        m_problem = QStringLiteral("gnome-keyring-daemon did not start");
        return false;
    }
    // The login keyring's password: an empty line (with nothing at all, no login keyring is made).
    m_keyring->write("\n");
    m_keyring->waitForBytesWritten(5000);
    // The end of input tells the daemon that the password is complete.
    m_keyring->closeWriteChannel();
    // Ready once it owns the Secret Service's name on the bus.
    const QString send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    QElapsedTimer timer;
    timer.start();
    // The limit is looked at only between rounds, so a slow last question can carry the wait a few
    // seconds past it.
    while (timer.elapsed() < 15000) {
        QProcess ask;
        QProcessEnvironment environment = daemonEnvironment(m_dir.path(), m_address);
        ask.setProcessEnvironment(environment);
        ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                         QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                         QStringLiteral("string:org.freedesktop.secrets")});
        ask.waitForFinished(5000);
        // A dbus-send that failed or timed out prints no such reply and simply counts as "not
        // yet".
        if (ask.readAllStandardOutput().contains("boolean true"))
            return true;
        // Asked only after the name was not found; a daemon that has ended can never take it, so
        // the wait stops here with its output as the reason.
        if (m_keyring->state() == QProcess::NotRunning) {
            m_problem = QStringLiteral("gnome-keyring-daemon ended: ") + QString::fromUtf8(m_keyring->readAll());
            return false;
        }
        QThread::msleep(100);
    }
    m_problem = QStringLiteral("gnome-keyring-daemon did not take the Secret Service's name");
    return false;
}

void PrivateKeyring::addTo(QProcessEnvironment &environment) const
{
    // Only the bus and the display are changed: HOME and the XDG directories stay as the caller
    // set them, unlike in daemonEnvironment.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.remove(QStringLiteral("DISPLAY"));
}

QString PrivateKeyring::unreachableBus()
{
    // There is no socket at this path, so connecting fails at once instead of waiting for a reply.
    return QStringLiteral("unix:path=/nonexistent/quizmere-test-no-bus");
}
