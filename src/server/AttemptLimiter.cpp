// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttemptLimiter.h"

#include "AccountStore.h"
#include "ClientKey.h"

#include <QDateTime>

namespace {

// Turns each login, sign-in, registration or look-up into an attempt record and asks the account
// store whether the matching scopes still have room for it. The store answers with an optional
// time until which a scope is full, and verdict() turns that into a permission or a wait in
// seconds. A login passes beginLogin() first and loginSucceeded() takes its failures back, while
// successful sign-ins are counted under a kind of their own. No counts are held here, only the
// rules and a reference to the store, which must outlive the limiter.
const QString failedLogin = QStringLiteral("login");
const QString signIn = QStringLiteral("signin");
const QString registration = QStringLiteral("register");
const QString lookup = QStringLiteral("hasuser");

using Scope = AccountStore::AttemptScope;

} // namespace

AttemptLimiter::AttemptLimiter(AccountStore &store, Rules rules)
    : m_store(store)
    , m_rules(rules)
{
}

AttemptLimiter::Verdict AttemptLimiter::signInAllowed(const QString &emailKey, qint64 nowMs) const
{
    // Client and network stay empty because the single scope below compares the account key alone.
    const AccountStore::Attempt attempt{signIn, {}, {}, emailKey, nowMs};
    return verdict(m_store.attemptsFullUntil(attempt, nowMs - m_rules.signInWindowMs,
                                             {Scope{.sameKey = true, .limit = m_rules.signInsPerAccount}}),
                   nowMs);
}

AttemptLimiter::Verdict AttemptLimiter::countSignIn(const QString &client, const QString &emailKey, qint64 nowMs)
{
    const AccountStore::Attempt attempt{signIn, ClientKey::addressOf(client), ClientKey::networkOf(client), emailKey,
                                        nowMs};
    return verdict(m_store.addAttemptWithin(attempt, nowMs - m_rules.signInWindowMs,
                                            {Scope{.sameKey = true, .limit = m_rules.signInsPerAccount}}),
                   nowMs);
}

AttemptLimiter::Verdict AttemptLimiter::beginLogin(const QString &client, const QString &emailKey, qint64 nowMs)
{
    forgetOld(nowMs);
    const AccountStore::Attempt attempt{failedLogin, ClientKey::addressOf(client), ClientKey::networkOf(client),
                                        emailKey, nowMs};
    // The scopes without sameKey count failures across accounts, so trying one password on many
    // addresses is slowed too.
    return verdict(m_store.addAttemptWithin(
                       attempt, nowMs - m_rules.failureWindowMs,
                       {Scope{.sameClient = true, .sameKey = true, .limit = m_rules.failuresPerClientAndAccount},
                        Scope{.sameClient = true, .limit = m_rules.failuresPerClient},
                        Scope{.sameNetwork = true, .sameKey = true, .limit = m_rules.failuresPerNetworkAndAccount},
                        Scope{.sameNetwork = true, .limit = m_rules.failuresPerNetwork}}),
                   nowMs);
}

void AttemptLimiter::loginSucceeded(const QString &client, const QString &emailKey)
{
    // Also takes back the attempt beginLogin() counted for this login. Failures against other
    // accounts stay and still weigh on the client's total.
    m_store.removeAttempts(failedLogin, ClientKey::addressOf(client), emailKey);
}

AttemptLimiter::Verdict AttemptLimiter::beginRegistration(const QString &client, qint64 nowMs)
{
    return countPerClient(registration, client, nowMs, m_rules.registrationsPerClient, m_rules.registrationWindowMs);
}

AttemptLimiter::Verdict AttemptLimiter::beginLookup(const QString &client, qint64 nowMs)
{
    return countPerClient(lookup, client, nowMs, m_rules.lookupsPerClient, m_rules.lookupWindowMs);
}

AttemptLimiter::Verdict AttemptLimiter::countPerClient(const QString &kind, const QString &client, qint64 nowMs,
                                                       int limit, qint64 windowMs)
{
    forgetOld(nowMs);
    // One key fills both the client and the network field, so moving to another address in the
    // same IPv6 /64 does not start a new count.
    const QString key = ClientKey::of(client);
    const AccountStore::Attempt attempt{kind, key, key, {}, nowMs};
    return verdict(m_store.addAttemptWithin(attempt, nowMs - windowMs, {Scope{.sameClient = true, .limit = limit}}),
                   nowMs);
}

qint64 AttemptLimiter::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

AttemptLimiter::Verdict AttemptLimiter::verdict(const std::optional<qint64> &fullUntilMs, qint64 nowMs) const
{
    if (!fullUntilMs)
        return {};
    // A time already past gives 0 here, and the next line raises it to 1. Seconds are rounded up,
    // so 1500 ms becomes (1500 + 999) / 1000 = 2 and the client does not come back too early.
    const qint64 waitMs = qMax<qint64>(*fullUntilMs - nowMs, 0);
    return {false, int(qMax<qint64>(1, (waitMs + 999) / 1000))};
}

void AttemptLimiter::forgetOld(qint64 nowMs)
{
    // One cutoff serves all kinds of attempt, so it must follow the longest window; a shorter one
    // would drop rows another limit still counts. With the default rules that is the registration
    // window of 60 minutes.
    const qint64 longest = qMax(qMax(m_rules.failureWindowMs, m_rules.registrationWindowMs),
                                qMax(m_rules.lookupWindowMs, m_rules.signInWindowMs));
    m_store.removeAttemptsBefore(nowMs - longest);
}
