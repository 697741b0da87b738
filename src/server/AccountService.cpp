// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountService.h"

#include "JsonRequestBody.h"
#include "SessionCookie.h"

#include "core/common/Common.h"
#include "core/common/Timestamp.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace {

// Answers the account requests: sign-in, registration, the check for a taken address and the
// password change. Each handler parses the JSON body, answers 400 for missing or malformed fields,
// and only then turns to the attempt limiter, the store or the costly password hash. Login and
// registration both end in signedIn, which creates the session and its cookie; modifyPwd relies on
// such a session.
qint64 nowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}

QByteArray userObject(const AccountStore::Account &account)
{
    nlohmann::ordered_json user;
    user["name"] = account.name.toStdString();
    user["email"] = account.email.toStdString();
    user["login"] = account.email.toStdString();
    user["createtime"] = account.createtime.toStdString();
    // Sent as a JSON string, not as a number.
    user["total_exmas"] = std::to_string(account.total_exmas);
    return QByteArray::fromStdString(user.dump());
}

bool validEmail(const QString &email)
{
    // The length is tested first, so an overlong address never reaches the pattern check.
    return email.size() <= AccountService::maxEmailLength && Common::CkEmail(email);
}

} // namespace

AccountService::AccountService(AccountStore &store, TokenDecoder tokens, PasswordHasher hasher,
                               AttemptLimiter::Rules rules)
    : m_store(store)
    , m_tokens(std::move(tokens))
    , m_hasher(hasher)
    , m_attempts(store, rules)
{
}

HttpReply AccountService::login(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto token = request->text("token");
    if (!email || !token || email->size() > maxEmailLength)
        return HttpReply::error(400);

    // The limiter counts by this key, and modifyPwd compares session owners with it, so both
    // depend on keyOf giving one form per account.
    const QString key = AccountStore::keyOf(*email);
    // Counted as failed before the password is looked at; a success takes it back.
    if (!m_attempts.beginLogin(client, key, AttemptLimiter::nowMs()))
        return HttpReply::error(429);

    const auto account = m_store.find(*email);
    // An unknown address, an unreadable token and a wrong password all end in the same 401. A true
    // result implies that the account exists, which is what allows *account below.
    if (!passwordMatches(account, m_tokens.fromEncodedToken(*token)))
        return HttpReply::error(401);
    m_attempts.loginSucceeded(client, key);
    return signedIn(*account);
}

HttpReply AccountService::registerAccount(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto name = request->text("name");
    const auto token = request->text("token");
    if (!email || !name || !token || !validEmail(*email) || name->size() > maxNameLength)
        return HttpReply::error(400);
    // Registration reads the token with the static plain decoder, whereas login and modifyPwd use
    // the encoded form through m_tokens.
    const auto password = TokenDecoder::fromPlainToken(*token);
    if (!password || !Common::CkPwd(*password))
        return HttpReply::error(400);
    // Counted before the hash is made: the hash is what costs.
    if (!m_attempts.beginRegistration(client, AttemptLimiter::nowMs()))
        return HttpReply::error(429);

    AccountStore::Account account;
    account.email = *email;
    account.name = *name;
    account.passwordHash = m_hasher.hash(*password);
    account.createtime = Timestamp::now().toText();
    // The store's own answer decides whether the address is taken, so there is no gap between a
    // check and the insertion. The attempt counted above is not taken back here.
    if (!m_store.create(account))
        return HttpReply::error(409);
    return signedIn(account);
}

HttpReply AccountService::hasUser(const QByteArray &body)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    if (!email)
        return HttpReply::error(400);
    // An overlong address is reported as free without asking the store.
    const bool taken = email->size() <= maxEmailLength && m_store.exists(*email);
    return HttpReply::json(200, taken ? "true" : "false");
}

HttpReply AccountService::modifyPwd(const QByteArray &body, const QByteArray &cookieHeader)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto token = request->text("token");
    if (!email || !token)
        return HttpReply::error(400);

    // The session is checked before the new password is decoded, so a request without a valid
    // session gets 401 whatever its token holds.
    const QByteArray sessionId = SessionCookie::idFromCookieHeader(cookieHeader);
    if (sessionId.isEmpty())
        return HttpReply::error(401);
    const QByteArray sessionKey = SessionCookie::storageKey(sessionId);
    const auto owner = m_store.sessionEmail(sessionKey, nowSecs());
    // A live session is not enough: it must belong to the very account named in the body, and that
    // account must still exist.
    if (!owner || *owner != AccountStore::keyOf(*email) || !m_store.exists(*email))
        return HttpReply::error(401);

    const auto password = m_tokens.fromEncodedToken(*token);
    if (!password || !Common::CkPwd(*password))
        return HttpReply::error(400);
    m_store.setPasswordHash(*email, m_hasher.hash(*password));
    // The session that changed the password stays; every other one of the account ends.
    m_store.removeOtherSessions(*email, sessionKey);
    return HttpReply::json(200, "true");
}

bool AccountService::ensureAccount(const QString &email, const QString &name, const QString &password)
{
    // An existing account keeps its name and password, so repeated calls change nothing. False
    // means that no account was created, either because it was there already or because the store
    // refused it.
    if (m_store.exists(email))
        return false;
    AccountStore::Account account;
    account.email = email;
    account.name = name;
    account.passwordHash = m_hasher.hash(password);
    account.createtime = Timestamp::now().toText();
    return m_store.create(account);
}

HttpReply AccountService::signedIn(const AccountStore::Account &account)
{
    const QByteArray id = SessionCookie::newId();
    const qint64 now = nowSecs();
    // Expired sessions are cleared at each sign-in, with the same time from which the new
    // session's expiry is counted.
    m_store.removeExpiredSessions(now);
    // The store receives only the key derived from the id; the id itself goes to the client in the
    // cookie. modifyPwd derives the same key from the returned cookie to find the session.
    m_store.addSession(SessionCookie::storageKey(id), account.email, now + SessionCookie::lifetimeSeconds);
    return HttpReply::json(200, userObject(account)).withHeader("Set-Cookie", SessionCookie::setCookieValue(id));
}

bool AccountService::passwordMatches(const std::optional<AccountStore::Account> &account,
                                     const std::optional<QString> &password)
{
    if (account && password)
        return m_hasher.verify(*password, account->passwordHash);
    // An unknown address or an unreadable token costs as much as a wrong password, so the
    // answer's timing does not tell which addresses have accounts.
    m_hasher.verify(password.value_or(QString()), decoyHash());
    return false;
}

const QString &AccountService::decoyHash()
{
    // Made on first use and just once, even when several threads arrive together. It comes from
    // the same hasher as the real hashes, so that verifying against it costs the same.
    std::call_once(m_decoyOnce, [this] { m_decoyHash = m_hasher.hash(QStringLiteral("decoy-password-0")); });
    return m_decoyHash;
}
