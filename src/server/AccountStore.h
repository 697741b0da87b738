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
    // 1 when the address has an account, else 0, from a statement that gives one row either way.
    int accountCount(const QString &email) const;
    // False when the address is taken (also when another process took it a moment earlier).
    bool create(const Account &account);
    void setPasswordHash(const QString &email, const QString &passwordHash);

    // Adds a session. With keptPerAccount above 0 the account keeps only that many: its oldest
    // sessions end.
    void addSession(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs, int keptPerAccount = 0);
    // The address of a session that has not expired at nowSecs.
    std::optional<QString> sessionEmail(const QByteArray &storageKey, qint64 nowSecs) const;
    int sessionCount(const QString &email) const;
    void removeOtherSessions(const QString &email, const QByteArray &keptStorageKey);
    void removeExpiredSessions(qint64 nowSecs);

    // One attempt of a kind ("login", "register", ...) by a client: its exact address and its
    // network, for one address key or for none (emailKey empty).
    struct Attempt
    {
        QString kind;
        QString client;
        QString network;
        QString emailKey;
        qint64 atMs = 0;
    };
    // A limit on the attempts of the same kind, at or after a time, that share the marked
    // fields with an attempt: with none marked, all attempts of the kind.
    struct AttemptScope
    {
        bool sameClient = false;
        bool sameNetwork = false;
        bool sameKey = false;
        int limit = 0;
    };
    // Nothing when every scope has room for the attempt; else the time (ms) from which the
    // fullest scope has room again, the window being attempt.atMs - sinceMs.
    std::optional<qint64> attemptsFullUntil(const Attempt &attempt, qint64 sinceMs,
                                            const QList<AttemptScope> &scopes) const;
    // Records the attempt unless a scope is full, and gives what attemptsFullUntil() gives.
    // Counting and recording are one step under the database's lock, so requests at the same
    // moment, in any threads or processes, never record more than the limits.
    std::optional<qint64> addAttemptWithin(const Attempt &attempt, qint64 sinceMs, const QList<AttemptScope> &scopes);
    int countAttempts(const Attempt &attempt, qint64 sinceMs, const AttemptScope &scope) const;
    void addAttempt(const Attempt &attempt);
    // The attempts of a kind by one exact client address for one address key.
    void removeAttempts(const QString &kind, const QString &client, const QString &emailKey);
    void removeAttemptsBefore(qint64 beforeMs);

    // The version of the tables this program writes.
    static constexpr int schemaVersion = 5;
    int storedSchemaVersion() const;

    // The form in which addresses are compared and stored as keys: lower case, in Unicode
    // normal form C.
    static QString keyOf(const QString &email);

    // This thread's connection, for the stores that keep their tables in the same database.
    QSqlDatabase connection() const;

private:
    std::optional<qint64> fullUntil(const QSqlDatabase &db, const Attempt &attempt, qint64 sinceMs,
                                    const QList<AttemptScope> &scopes) const;
    void createSchema(QSqlDatabase &db);

    DatabaseSettings m_settings;
    QString m_connectionName; // the template each thread's connection is cloned from
    mutable QMutex m_connectionsMutex;
    mutable QStringList m_threadConnections;
};
