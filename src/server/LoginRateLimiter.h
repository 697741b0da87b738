#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Failed logins per e-mail address: after maxFailures failures within the window, further
// attempts on that address are refused until the oldest failure has left the window. A
// successful login clears the address. Times are milliseconds of a monotonic clock.
class LoginRateLimiter
{
public:
    explicit LoginRateLimiter(int maxFailures = 5, qint64 windowMs = 15 * 60 * 1000);

    bool isBlocked(const QString &key, qint64 nowMs);
    void recordFailure(const QString &key, qint64 nowMs);
    void clear(const QString &key);

    // A monotonic clock in milliseconds.
    static qint64 nowMs();

private:
    void dropOld(QList<qint64> &failures, qint64 nowMs) const;
    void pruneIfLarge(qint64 nowMs);

    int m_maxFailures;
    qint64 m_windowMs;
    QHash<QString, QList<qint64>> m_failures;
};
