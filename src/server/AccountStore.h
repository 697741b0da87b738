#pragma once

#include "DatabaseSettings.h"

#include <QString>

#include <optional>
#include <stdexcept>

// Accounts and sessions in a Qt SQL database. Addresses are matched without regard to letter
// case; sessions are kept by the SHA-256 of their id. Every database failure throws
// AccountStore::Error.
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

    // Opens the database and creates the tables when missing.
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

    // The form in which addresses are compared and stored as keys.
    static QString keyOf(const QString &email);

private:

    DatabaseSettings m_settings;
    QString m_connectionName;
};
