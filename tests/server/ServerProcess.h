// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// A quizmere-server process of the build on a free port with its data in a directory: further
// arguments after "--port 0 --data DIRECTORY", and variables put into its environment (an empty
// value takes one out). Killed when the object goes.
class ServerProcess
{
public:
    ServerProcess(const QString &dataDirectory, const QStringList &arguments = {},
                  const QMap<QString, QString> &environment = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Waits for the line that tells the port; 0 when the process stopped instead.
    quint16 waitUntilListening();
    // Whether the process has ended, waiting up to waitMs for it.
    bool hasStopped(int waitMs);
    QByteArray output() const { return m_output; }

    static QString baseUrl(quint16 port);

private:
    QProcess m_process;
    QByteArray m_output;
};
