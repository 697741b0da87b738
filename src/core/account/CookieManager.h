// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The account service's session cookie: sent with every request of the account client and
// kept in the preferences under "cookie", so it outlives the process.
class CookieManager
{
public:
    static constexpr const char *preferenceKey = "cookie";

    // The process-wide instance used by the shared HTTP client.
    static CookieManager &instance();

    // The value sent to the service; none means no Cookie header.
    std::optional<QString> cookie;

    // Reads "cookie" from the preferences (none when absent or when they are not open).
    void initCookie();
    // Sets the request's Cookie header to the cookie, or removes it when there is none.
    void onRequest(QList<QPair<QByteArray, QByteArray>> &headers) const;
    // Status 200: keeps the first Set-Cookie value whole (attributes included). Status 401:
    // forgets the cookie. Anything else leaves it alone. `headers` holds one entry per header
    // line; an entry whose value joins several values with "\n" counts with its first.
    void onResponse(int status, const QList<QPair<QByteArray, QByteArray>> &headers);

    void _persistCookie(const QString &value);
    void _clearCookie();

    // The first Set-Cookie value among the headers, if any.
    static std::optional<QByteArray> firstSetCookie(const QList<QPair<QByteArray, QByteArray>> &headers);
};
