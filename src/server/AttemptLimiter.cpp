#include "AttemptLimiter.h"

#include "AccountStore.h"

#include <QDateTime>

namespace {

const QString failedLogin = QStringLiteral("login");
const QString registration = QStringLiteral("register");

} // namespace

AttemptLimiter::AttemptLimiter(AccountStore &store, Rules rules)
    : m_store(store)
    , m_rules(rules)
{
}

bool AttemptLimiter::loginRefused(const QString &client, const QString &emailKey, qint64 nowMs) const
{
    const qint64 since = nowMs - m_rules.failureWindowMs;
    return m_store.countAttempts(failedLogin, client, emailKey, since) >= m_rules.failuresPerClientAndAccount
        || m_store.countAttempts(failedLogin, client, {}, since) >= m_rules.failuresPerClient;
}

void AttemptLimiter::loginFailed(const QString &client, const QString &emailKey, qint64 nowMs)
{
    forgetOld(nowMs);
    m_store.addAttempt(failedLogin, client, emailKey, nowMs);
}

void AttemptLimiter::loginSucceeded(const QString &client, const QString &emailKey)
{
    m_store.removeAttempts(failedLogin, client, emailKey);
}

bool AttemptLimiter::registrationRefused(const QString &client, qint64 nowMs) const
{
    return m_store.countAttempts(registration, client, {}, nowMs - m_rules.registrationWindowMs)
        >= m_rules.registrationsPerClient;
}

void AttemptLimiter::registrationTried(const QString &client, qint64 nowMs)
{
    forgetOld(nowMs);
    m_store.addAttempt(registration, client, {}, nowMs);
}

qint64 AttemptLimiter::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void AttemptLimiter::forgetOld(qint64 nowMs)
{
    m_store.removeAttemptsBefore(nowMs - qMax(m_rules.failureWindowMs, m_rules.registrationWindowMs));
}
