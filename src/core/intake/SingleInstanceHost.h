// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// Keeps the program to one running instance per user and data directory. The first start
// listens on a local socket that only its user can open; a later start hands its exam files
// to it over that socket and ends. A socket left behind by a crashed instance does not
// answer, so the next start takes its place.
//
// The socket is a plain Unix domain socket driven by the event loop: the program then needs no
// network library to start.
class SingleInstanceHost : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        running,    // this process is the instance (listening, or alone when the socket failed)
        handedOver, // another instance took the paths; this process ends
        noAnswer,   // another instance accepted the connection but never confirmed
    };

    explicit SingleInstanceHost(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~SingleInstanceHost() override;

    // Becomes the running instance, or hands `paths` (absolute) to the one that runs.
    Role start(const QStringList &paths);
    bool isListening() const { return m_listener >= 0; }
    QString socketPath() const { return m_socketPath; }

    // In the per-user runtime directory, one socket per data directory.
    static QString defaultSocketPath();

signals:
    // A later start handed these paths over (maybe none) and wants the window raised.
    void pathsReceived(const QStringList &paths);

private:
    class Client;

    // Connected to a running instance: sends the paths and waits for its acknowledgement.
    static Role handOver(int socket, const QStringList &paths);
    // Listens at the socket path; the reason when it cannot.
    QString listen();
    void stopListening();
    void accept();
    void readFrom(Client *client);

    QString m_socketPath;
    int m_listener = -1;
    QSocketNotifier *m_listenNotifier = nullptr;
};
