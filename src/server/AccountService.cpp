// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountService.h"

#include "AccountLimits.h"

#include "JsonRequestBody.h"
#include "SecretToken.h"
#include "SessionCookie.h"

#include "core/common/Common.h"
#include "core/common/Timestamp.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace {

// Answers the account requests: sign-in, registration, lookup, password change, and the exchange
// and revoking of credentials. A handler parses the JSON body and checks its fields first, so a
// malformed request is refused before anything is counted, hashed or stored. The sign-ins that
// succeed end in signedIn, which opens a session and sends its cookie. Sessions and credentials
// are stored under a key derived from the secret, while the secret itself goes to the client.
qint64 nowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Builds the JSON a client gets after signing in. The address appears as both email and login, the
// total is sent as text ("12", not 12), and credential is left out when none was issued.
QByteArray userObject(const AccountStore::Account &account, const std::optional<QByteArray> &credential)
{
    nlohmann::ordered_json user;
    user["name"] = account.name.toStdString();
    user["email"] = account.email.toStdString();
    user["login"] = account.email.toStdString();
    user["createtime"] = account.createtime.toStdString();
    user["total_exmas"] = std::to_string(account.total_exmas);
    if (credential)
        user["credential"] = credential->toStdString();
    return QByteArray::fromStdString(user.dump());
}

HttpReply badRequest(const QString &reason)
{
    return HttpReply::text(400, HttpReply::reasonPhrase(400) + ": " + reason.toUtf8());
}

// Tells the client in Retry-After how many seconds to wait, as the limiter worked it out.
HttpReply tooMany(const AttemptLimiter::Verdict &verdict)
{
    return HttpReply::error(429).withHeader("Retry-After", QByteArray::number(verdict.retryAfterSecs));
}

} // namespace

AccountService::AccountService(AccountStore &store, TokenDecoder tokens)
    : AccountService(store, std::move(tokens), Options())
{
}

AccountService::AccountService(AccountStore &store, TokenDecoder tokens, Options options)
    : m_store(store)
    , m_credentials(store)
    , m_tokens(std::move(tokens))
    , m_hasher(options.hasher)
    , m_attempts(store, options.rules)
    , m_sessionsPerAccount(options.sessionsPerAccount)
    , m_credentialsPerAccount(options.credentialsPerAccount)
{
}

// Signs in by address and password. The limiter is asked before the account is looked up, and an
// unknown address and a wrong password get the same 401.
HttpReply AccountService::login(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto token = request->text("token");
    if (!email || !token)
        return HttpReply::error(400);
    if (const auto refused = AccountLimits::emailRefusal(*email))
        return badRequest(*refused);

    // Attempts are counted under the key, so the same address in another letter case does not get
    // a count of its own.
    const QString key = AccountStore::keyOf(*email);
    // The limiter works in milliseconds, while sessions and credentials expire by nowSecs; the two
    // must not be mixed.
    const qint64 now = AttemptLimiter::nowMs();
    // An account that has signed in as often as it may is not tried at all: no hash is spent
    // and no failure is counted against the client.
    if (const auto verdict = m_attempts.signInAllowed(key, now); !verdict.allowed)
        return tooMany(verdict);
    // Counted as failed before the password is looked at; a success takes it back.
    if (const auto verdict = m_attempts.beginLogin(client, key, now); !verdict.allowed)
        return tooMany(verdict);

    const auto account = m_store.find(*email);
    // Called even when no account was found, for the sake of equal cost. Once it returns true,
    // `account` is certain to hold a value.
    if (!passwordMatches(account, m_tokens.fromEncodedToken(*token)))
        return HttpReply::error(401);
    m_attempts.loginSucceeded(client, key);
    // Counted again, in one step with the check, for sign-ins that passed the first check together.
    if (const auto verdict = m_attempts.countSignIn(client, key, AttemptLimiter::nowMs()); !verdict.allowed)
        return tooMany(verdict);
    if (request->flag("credential"))
        return signedIn(*account, issueCredential(account->email, nowSecs()));
    return signedIn(*account);
}

// Creates an account and signs it in at once. The checks run from cheap to costly: fields, limits,
// formats, the limiter, and only then the hash.
HttpReply AccountService::registerAccount(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto name = request->text("name");
    const auto token = request->text("token");
    if (!email || !name || !token)
        return HttpReply::error(400);
    if (const auto refused = AccountLimits::emailRefusal(*email))
        return badRequest(*refused);
    if (const auto refused = AccountLimits::nameRefusal(*name))
        return badRequest(*refused);
    if (!Common::CkEmail(*email))
        return badRequest(QStringLiteral("the address is not valid"));
    // Registration reads the token with fromPlainToken, whereas login and modifyPwd use
    // fromEncodedToken, so the same text is not interchangeable between these requests.
    const auto password = TokenDecoder::fromPlainToken(*token);
    if (!password || !Common::CkPwd(*password))
        return badRequest(QStringLiteral("the password is not valid"));
    // Counted before the hash is made: the hash is what costs.
    if (const auto verdict = m_attempts.beginRegistration(client, AttemptLimiter::nowMs()); !verdict.allowed)
        return tooMany(verdict);

    AccountStore::Account account;
    account.email = *email;
    account.name = *name;
    account.passwordHash = m_hasher.hash(*password);
    account.createtime = Timestamp::now().toText();
    // The result of create decides. A separate lookup beforehand could be passed by two requests
    // for one address at the same time.
    if (!m_store.create(account))
        return HttpReply::error(409);
    if (request->flag("credential"))
        return signedIn(account, issueCredential(account.email, nowSecs()));
    return signedIn(account);
}

// Says whether an address has an account, as a bare JSON true or false. Lookups are limited by
// client, before the store is asked.
HttpReply AccountService::hasUser(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    if (!email)
        return HttpReply::error(400);
    if (const auto refused = AccountLimits::emailRefusal(*email))
        return badRequest(*refused);
    if (const auto verdict = m_attempts.beginLookup(client, AttemptLimiter::nowMs()); !verdict.allowed)
        return tooMany(verdict);
    // One statement that gives one row either way: a taken and a free address cost the same.
    return HttpReply::json(200, m_store.accountCount(*email) > 0 ? "true" : "false");
}

// Sets a new password for the account whose session the cookie names; the address in the body must
// belong to that same account.
HttpReply AccountService::modifyPwd(const QByteArray &body, const QByteArray &cookieHeader)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto token = request->text("token");
    if (!email || !token)
        return HttpReply::error(400);
    if (const auto refused = AccountLimits::emailRefusal(*email))
        return badRequest(*refused);

    const auto session = sessionOf(cookieHeader);
    // No session, another account's session and an account that is gone all get the same 401. Keys
    // are compared, not addresses, so letter case does not matter.
    if (!session || session->emailKey != AccountStore::keyOf(*email) || !m_store.exists(*email))
        return HttpReply::error(401);

    const auto password = m_tokens.fromEncodedToken(*token);
    if (!password || !Common::CkPwd(*password))
        return HttpReply::error(400);
    // The new hash is stored before the sessions and credentials go. The other way round, a
    // sign-in with the old password could slip in between and keep its session.
    m_store.setPasswordHash(*email, m_hasher.hash(*password));
    // The session that changed the password stays; every other one of the account ends, and
    // so does every credential kept for sync: those computers sign in with the new password.
    m_store.removeOtherSessions(*email, session->storageKey);
    m_credentials.removeAll(*email);
    return HttpReply::json(200, "true");
}

// Signs in with a credential instead of a password and swaps it for a new one, so each credential
// serves for one exchange. The early check with holds turns away unknown ones; replace has the
// last word when two requests bring the same one.
HttpReply AccountService::exchangeCredential(const QByteArray &body, const QString &client)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto email = request->text("email");
    const auto credential = request->text("credential");
    if (!email || !credential)
        return HttpReply::error(400);
    if (const auto refused = AccountLimits::emailRefusal(*email))
        return badRequest(*refused);
    const QByteArray secret = credential->toLatin1();
    if (!SecretToken::wellFormed(secret))
        return HttpReply::error(401);

    // One time serves both the check and the replacement, so a credential that passes the first
    // cannot expire before the second.
    const qint64 now = nowSecs();
    const QByteArray storageKey = SecretToken::storageKey(secret);
    if (!m_credentials.holds(storageKey, *email, now))
        return HttpReply::error(401);
    const auto account = m_store.find(*email);
    if (!account)
        return HttpReply::error(401);
    // Counted before the credential is renewed: a refusal leaves the one the computer holds.
    if (const auto verdict = m_attempts.countSignIn(client, AccountStore::keyOf(*email), AttemptLimiter::nowMs());
        !verdict.allowed)
        return tooMany(verdict);
    // The client receives the successor only after replace has stored it. Its lifetime starts anew
    // at each exchange.
    const QByteArray successor = SecretToken::fresh();
    // Another use of the same credential a moment earlier took it: only one of them goes on.
    if (!m_credentials.replace(storageKey, *email, now, SecretToken::storageKey(successor),
                               now + credentialLifetimeSeconds, m_credentialsPerAccount))
        return HttpReply::error(401);
    return signedIn(*account, successor);
}

// Forgets a credential. Sending it is enough, without a session, and a well-formed but unknown one
// is answered like a known one, so a repeated request gets the same reply.
HttpReply AccountService::revokeCredential(const QByteArray &body)
{
    const auto request = JsonRequestBody::parse(body);
    if (!request)
        return HttpReply::error(400);
    const auto credential = request->text("credential");
    if (!credential)
        return HttpReply::error(400);
    const QByteArray secret = credential->toLatin1();
    if (SecretToken::wellFormed(secret))
        m_credentials.remove(SecretToken::storageKey(secret));
    return HttpReply::json(200, "true");
}

// Makes a credential and stores its key with an expiry time. The returned value is the only copy
// of the secret, so the caller has to pass it on to the client.
QByteArray AccountService::issueCredential(const QString &email, qint64 now)
{
    const QByteArray credential = SecretToken::fresh();
    m_credentials.removeExpired(now);
    m_credentials.add(SecretToken::storageKey(credential), email, now + credentialLifetimeSeconds,
                      m_credentialsPerAccount);
    return credential;
}

// Follows the cookie to its session: the id from the header, its storage key, then the owner the
// store gives for that key at this time. Nothing comes back if there is no id or no owner.
std::optional<AccountService::Session> AccountService::sessionOf(const QByteArray &cookieHeader) const
{
    const QByteArray sessionId = SessionCookie::idFromCookieHeader(cookieHeader);
    if (sessionId.isEmpty())
        return std::nullopt;
    Session session;
    session.storageKey = SessionCookie::storageKey(sessionId);
    const auto owner = m_store.sessionEmail(session.storageKey, nowSecs());
    if (!owner)
        return std::nullopt;
    // modifyPwd compares this with AccountStore::keyOf, so it has to be in key form.
    session.emailKey = *owner;
    return session;
}

// Creates an account directly, without the limits, format checks or counting of registerAccount,
// so the caller answers for the values. False means that the account existed already or could not
// be created; the early check also saves the hash.
bool AccountService::ensureAccount(const QString &email, const QString &name, const QString &password)
{
    if (m_store.exists(email))
        return false;
    AccountStore::Account account;
    account.email = email;
    account.name = name;
    account.passwordHash = m_hasher.hash(password);
    account.createtime = Timestamp::now().toText();
    return m_store.create(account);
}

HttpReply AccountService::signedIn(const AccountStore::Account &account, const std::optional<QByteArray> &credential)
{
    const QByteArray id = SessionCookie::newId();
    const qint64 now = nowSecs();
    m_store.removeExpiredSessions(now);
    // The session is stored before the reply with its cookie is built, so the id is already known
    // when the client first sends it back.
    m_store.addSession(SessionCookie::storageKey(id), account.email, now + SessionCookie::lifetimeSeconds,
                       m_sessionsPerAccount);
    return HttpReply::json(200, userObject(account, credential)).withHeader("Set-Cookie", SessionCookie::setCookieValue(id));
}

// Runs one verification on either path. A missing account or password is checked against the
// decoy, and that result is ignored.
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

// Made at first use by the same hasher as the real hashes, so that checking against it costs the
// same. call_once lets several requests ask together: one makes the hash and the others wait for
// it.
const QString &AccountService::decoyHash()
{
    std::call_once(m_decoyOnce, [this] { m_decoyHash = m_hasher.hash(QStringLiteral("decoy-password-0")); });
    return m_decoyHash;
}
