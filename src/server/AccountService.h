// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountStore.h"
#include "HttpReply.h"
#include "AttemptLimiter.h"
#include "PasswordHasher.h"
#include "TokenDecoder.h"

#include <QByteArray>

#include <mutex>
#include <optional>

// The four requests of the account client. Each takes the request body (and the Cookie header
// where a session matters, the client's address where attempts are limited) and gives the whole
// answer. Store failures throw AccountStore::Error. Safe to call from several threads at once:
// each thread uses its own database connection.
class AccountService
{
public:
    AccountService(AccountStore &store, TokenDecoder tokens, PasswordHasher hasher = PasswordHasher(),
                   AttemptLimiter::Rules rules = AttemptLimiter::Rules());

    // {"email", "token": encoded token} -> 200 user object with a new session, 401, 429.
    HttpReply login(const QByteArray &body, const QString &client);
    // {"email", "name", "token": plain token} -> like login; 400 for an invalid address, name or
    // password, 409 for an address that is taken, 429 after too many from the client.
    HttpReply registerAccount(const QByteArray &body, const QString &client);
    // {"email"} -> "true" or "false".
    HttpReply hasUser(const QByteArray &body);
    // {"email", "token": encoded token} with the session cookie of that account -> "true".
    HttpReply modifyPwd(const QByteArray &body, const QByteArray &cookieHeader);

    // Creates the account when the address is free; true when it was created.
    bool ensureAccount(const QString &email, const QString &name, const QString &password);

    static constexpr qsizetype maxEmailLength = 254;
    static constexpr qsizetype maxNameLength = 254;

private:
    HttpReply signedIn(const AccountStore::Account &account);
    bool passwordMatches(const std::optional<AccountStore::Account> &account, const std::optional<QString> &password);
    const QString &decoyHash();

    AccountStore &m_store;
    TokenDecoder m_tokens;
    PasswordHasher m_hasher;
    AttemptLimiter m_attempts;
    std::once_flag m_decoyOnce;
    QString m_decoyHash;
};
