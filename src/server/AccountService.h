#pragma once

#include "AccountStore.h"
#include "HttpReply.h"
#include "LoginRateLimiter.h"
#include "PasswordHasher.h"
#include "TokenDecoder.h"

#include <QByteArray>

#include <optional>

// The four requests of the account client. Each takes the request body (and the Cookie header
// where a session matters) and gives the whole answer. Store failures throw AccountStore::Error.
class AccountService
{
public:
    AccountService(AccountStore &store, TokenDecoder tokens, PasswordHasher hasher = PasswordHasher());

    // {"email", "token": encoded token} -> 200 user object with a new session, 401, 429.
    HttpReply login(const QByteArray &body);
    // {"email", "name", "token": plain token} -> like login; 400 for an invalid address, name or
    // password, 409 for an address that is taken.
    HttpReply registerAccount(const QByteArray &body);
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

    AccountStore &m_store;
    TokenDecoder m_tokens;
    PasswordHasher m_hasher;
    LoginRateLimiter m_failedLogins;
    QString m_decoyHash;
};
