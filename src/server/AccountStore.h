// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DatabaseSettings.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Accounts, sessions and counted attempts in a Qt SQL database. Addresses are matched without
// regard to letter case; sessions are kept by the SHA-256 of their id. Every database failure
// throws AccountStore::Error. Each thread that uses the store gets its own connection (Qt SQL
// connections belong to one thread); a connection that failed is opened again on next use, so
// the store recovers once a database that went away is back.
class AccountStore
{
public:
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Account
    {
        QString email;
        QString name;
        QString passwordHash;
        QString createtime; // the profile's date-time text
        qint64 total_exmas = 0;
    };

    explicit AccountStore(const DatabaseSettings &settings);
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    // Opens the database and creates or updates the tables. Several processes may do this at
    // the same moment on one database.
    void open();

    std::optional<Account> find(const QString &email) const;
    bool exists(const QString &email) const;
    // False when the address is taken (also when another process took it a moment earlier).
    bool create(const Account &account);
    void setPasswordHash(const QString &email, const QString &passwordHash);

    void addSession(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs);
    // The address of a session that has not expired at nowSecs.
    std::optional<QString> sessionEmail(const QByteArray &storageKey, qint64 nowSecs) const;
    void removeOtherSessions(const QString &email, const QByteArray &keptStorageKey);
    void removeExpiredSessions(qint64 nowSecs);

    // Attempts of a kind by a client (and for one address key, unless emailKey is empty) at or
    // after sinceMs.
    int countAttempts(const QString &kind, const QString &client, const QString &emailKey, qint64 sinceMs) const;
    void addAttempt(const QString &kind, const QString &client, const QString &emailKey, qint64 atMs);
    // Records an attempt at atMs unless the client has `clientLimit` attempts of the kind at or
    // after sinceMs already, or (when emailKey is given) `keyLimit` for that key. Counting and
    // recording are one step under the database's lock, so requests at the same moment, in any
    // threads or processes, never record more than the limits. True when it was recorded.
    bool addAttemptWithin(const QString &kind, const QString &client, const QString &emailKey, qint64 atMs,
                          qint64 sinceMs, int keyLimit, int clientLimit);
    void removeAttempts(const QString &kind, const QString &client, const QString &emailKey);
    void removeAttemptsBefore(qint64 beforeMs);

    // The version of the tables this program writes.
    static constexpr int schemaVersion = 2;
    int storedSchemaVersion() const;

    // The form in which addresses are compared and stored as keys.
    static QString keyOf(const QString &email);

private:
    QSqlDatabase connection() const;
    void createSchema(QSqlDatabase &db);

    DatabaseSettings m_settings;
    QString m_connectionName; // the template each thread's connection is cloned from
    mutable QMutex m_connectionsMutex;
    mutable QStringList m_threadConnections;
};
