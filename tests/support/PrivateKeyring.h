// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A Secret Service of the test's own: a D-Bus session bus (dbus-daemon) and GNOME Keyring's
// secrets component on it, unlocked with an empty password, their files in a temporary
// directory. The bus is started and ended here, so no test ever reaches a user's keyring.
// While it lives, this process's DBUS_SESSION_BUS_ADDRESS names its bus (set it up before
// anything in the process talks to D-Bus).
class PrivateKeyring
{
public:
    PrivateKeyring();
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring &) = delete;
    PrivateKeyring &operator=(const PrivateKeyring &) = delete;

    // Empty when it runs; else why not (the test then skips or fails with it).
    QString problem() const { return m_problem; }
    QString busAddress() const { return m_address; }
    // The variables a child process needs to use this keyring.
    void addTo(QProcessEnvironment &environment) const;

    // A bus address where nothing answers: a computer without a keyring.
    static QString unreachableBus();

private:
    bool startBus();
    bool startKeyring();

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_keyring;
    QString m_address;
    QString m_problem;
    QByteArray m_savedAddress;
    bool m_hadAddress = false;
};
