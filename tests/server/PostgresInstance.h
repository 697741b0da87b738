// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/DatabaseSettings.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of the test's own: initdb and pg_ctl in a temporary directory, on a free
// loopback port, started on first use and stopped when the test program ends. When the process
// runs as root (as CI does) the server runs as the "postgres" user, since initdb refuses root.
class PostgresInstance
{
public:
    // The one instance of this test program, started when needed; nullptr when PostgreSQL
    // cannot run here, with the reason in unavailableReason().
    static PostgresInstance *shared();
    static QString unavailableReason();

    ~PostgresInstance();
    PostgresInstance(const PostgresInstance &) = delete;
    PostgresInstance &operator=(const PostgresInstance &) = delete;

    // The connection of one database of this server (created by createDatabase first).
    DatabaseSettings settings(const QString &database) const;
    // A new, empty database; false with a warning when it could not be made.
    bool createDatabase(const QString &database);
    // Runs one SQL statement as the superuser; false with a warning on failure.
    bool execute(const QString &database, const QString &statement);

    // Stops and starts the server, keeping its data (a database that goes away and comes back).
    bool stop();
    bool start();

private:
    PostgresInstance() = default;
    bool initialise(QString *reason);
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr) const;

    QTemporaryDir m_directory{QStringLiteral("/tmp/quizmere-pg-XXXXXX")};
    QString m_bin;
    quint16 m_port = 0;
    bool m_running = false;
};
