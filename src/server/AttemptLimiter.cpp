// SPDX-License-Identifier: GPL-3.0-or-later
#include "AttemptLimiter.h"

#include "AccountStore.h"
#include "ClientKey.h"

#include <QDateTime>

namespace {

// Turns the limits into attempt rows of two kinds, so logins and registrations never count against
// each other. Both begin methods drop outdated rows and then let the store check and record in one
// step. loginSucceeded() must get the same client and key as beginLogin() to find the rows it
// deletes.
const QString failedLogin = QStringLiteral("login");
const QString registration = QStringLiteral("register");

} // namespace

AttemptLimiter::AttemptLimiter(AccountStore &store, Rules rules)
    : m_store(store)
    , m_rules(rules)
{
}

bool AttemptLimiter::beginLogin(const QString &client, const QString &emailKey, qint64 nowMs)
{
    forgetOld(nowMs);
    return m_store.addAttemptWithin(failedLogin, ClientKey::of(client), emailKey, nowMs,
                                    nowMs - m_rules.failureWindowMs, m_rules.failuresPerClientAndAccount,
                                    m_rules.failuresPerClient);
}

void AttemptLimiter::loginSucceeded(const QString &client, const QString &emailKey)
{
    m_store.removeAttempts(failedLogin, ClientKey::of(client), emailKey);
}

bool AttemptLimiter::beginRegistration(const QString &client, qint64 nowMs)
{
    forgetOld(nowMs);
    // With no address key the store ignores the key limit, so the 0 refuses nobody.
    return m_store.addAttemptWithin(registration, ClientKey::of(client), {}, nowMs,
                                    nowMs - m_rules.registrationWindowMs, 0, m_rules.registrationsPerClient);
}

qint64 AttemptLimiter::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void AttemptLimiter::forgetOld(qint64 nowMs)
{
    // Both kinds share one table, so the longer window decides: by default rows stay 60 minutes,
    // though logins look back only 15.
    m_store.removeAttemptsBefore(nowMs - qMax(m_rules.failureWindowMs, m_rules.registrationWindowMs));
}
