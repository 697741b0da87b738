// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountStore.h"
#include "CredentialStore.h"
#include "HttpReply.h"
#include "AttemptLimiter.h"
#include "PasswordHasher.h"
#include "TokenDecoder.h"

#include <QByteArray>

#include <mutex>
#include <optional>

// The four requests of the account client. Each takes the request body (and the Cookie header
// where a session matters, the client's address where attempts are limited) and gives the whole
// answer. Addresses and names are checked on the form in which they would be stored
// (AccountLimits) before anything is counted: 400 with the reason. Store failures throw
// AccountStore::Error. Safe to call from several threads at once: each thread uses its own
// database connection. Every handler here may hash a password or wait for the database: the
// HTTP layer runs them on its work pool, never on the one that serves files.
class AccountService
{
public:
    struct Options
    {
        PasswordHasher hasher;
        AttemptLimiter::Rules rules;
        int sessionsPerAccount = 20; // the oldest end first
        int credentialsPerAccount = 20; // sync credentials, the oldest end first
    };

    // A sync credential lives this long after it was issued or last renewed.
    static constexpr qint64 credentialLifetimeSeconds = qint64{90} * 24 * 60 * 60;

    AccountService(AccountStore &store, TokenDecoder tokens);
    AccountService(AccountStore &store, TokenDecoder tokens, Options options);

    // {"email", "token": encoded token} -> 200 user object with a new session, 401, 429 (with
    // Retry-After) after too many failures from the client or sign-ins of the account. With
    // "credential": true the user object also holds "credential", a new sync credential.
    HttpReply login(const QByteArray &body, const QString &client);
    // {"email", "name", "token": plain token} -> like login; 400 for an invalid address, name or
    // password, 409 for an address that is taken, 429 after too many from the client; "credential"
    // as for login.
    HttpReply registerAccount(const QByteArray &body, const QString &client);
    // {"email"} -> "true" or "false"; 429 after too many look-ups from the client.
    HttpReply hasUser(const QByteArray &body, const QString &client);
    // {"email", "token": encoded token} with the session cookie of that account -> "true". Every
    // sync credential of the account ends.
    HttpReply modifyPwd(const QByteArray &body, const QByteArray &cookieHeader);

    // {"email", "credential"} -> 200 user object with a new session and the credential's
    // successor in "credential" (the one sent ends); 401 when the credential is not a live one
    // of that account; 429 like a sign-in.
    HttpReply exchangeCredential(const QByteArray &body, const QString &client);
    // {"credential"} -> "true"; the credential ends (one that is not live changes nothing).
    HttpReply revokeCredential(const QByteArray &body);

    // The live session a Cookie header names: for requests that act for a signed-in account.
    struct Session
    {
        QString emailKey;      // AccountStore::keyOf of the account's address
        QByteArray storageKey; // as the sessions table keeps it
    };
    std::optional<Session> sessionOf(const QByteArray &cookieHeader) const;

    // Creates the account when the address is free; true when it was created.
    bool ensureAccount(const QString &email, const QString &name, const QString &password);

private:
    HttpReply signedIn(const AccountStore::Account &account, const std::optional<QByteArray> &credential = std::nullopt);
    // A new credential of the account, kept by its hash.
    QByteArray issueCredential(const QString &email, qint64 nowSecs);
    bool passwordMatches(const std::optional<AccountStore::Account> &account, const std::optional<QString> &password);
    const QString &decoyHash();

    AccountStore &m_store;
    CredentialStore m_credentials;
    TokenDecoder m_tokens;
    PasswordHasher m_hasher;
    AttemptLimiter m_attempts;
    int m_sessionsPerAccount;
    int m_credentialsPerAccount;
    std::once_flag m_decoyOnce;
    QString m_decoyHash;
};
