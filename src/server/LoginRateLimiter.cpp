#include "LoginRateLimiter.h"

#include <QElapsedTimer>

namespace {

// Past this many tracked addresses, the ones without recent failures are forgotten, so a flood
// of made-up addresses cannot grow the table without bound.
constexpr qsizetype pruneThreshold = 10000;

} // namespace

LoginRateLimiter::LoginRateLimiter(int maxFailures, qint64 windowMs)
    : m_maxFailures(maxFailures)
    , m_windowMs(windowMs)
{
}

bool LoginRateLimiter::isBlocked(const QString &key, qint64 nowMs)
{
    const auto it = m_failures.find(key);
    if (it == m_failures.end())
        return false;
    dropOld(*it, nowMs);
    if (it->isEmpty()) {
        m_failures.erase(it);
        return false;
    }
    return it->size() >= m_maxFailures;
}

void LoginRateLimiter::recordFailure(const QString &key, qint64 nowMs)
{
    if (m_failures.size() >= pruneThreshold)
        pruneIfLarge(nowMs);
    QList<qint64> &failures = m_failures[key];
    dropOld(failures, nowMs);
    failures.append(nowMs);
    while (failures.size() > m_maxFailures)
        failures.removeFirst();
}

void LoginRateLimiter::clear(const QString &key)
{
    m_failures.remove(key);
}

qint64 LoginRateLimiter::nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

void LoginRateLimiter::dropOld(QList<qint64> &failures, qint64 nowMs) const
{
    while (!failures.isEmpty() && failures.first() <= nowMs - m_windowMs)
        failures.removeFirst();
}

void LoginRateLimiter::pruneIfLarge(qint64 nowMs)
{
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        dropOld(*it, nowMs);
        it = it->isEmpty() ? m_failures.erase(it) : std::next(it);
    }
    // Still full of live entries: start afresh rather than grow.
    if (m_failures.size() >= pruneThreshold)
        m_failures.clear();
}
