// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/CookieManager.h"

#include "core/app/Global.h"


// Keeps one cookie value in step between memory and the preferences. initCookie() must run after
// Global::prefs is opened, or the stored value is not found; then onRequest() writes the value
// into outgoing headers and onResponse() replaces or clears it by status. Without preferences,
// changes last as long as the process.
CookieManager &CookieManager::instance()
{
    static CookieManager manager;
    return manager;
}

void CookieManager::initCookie()
{
    cookie.reset();
    if (Global::prefs)
        cookie = Global::prefs->getString(QString::fromLatin1(preferenceKey));
}

void CookieManager::onRequest(QList<QPair<QByteArray, QByteArray>> &headers) const
{
    // Any Cookie header already there goes first, whatever its case, so at most one is sent.
    headers.removeIf([](const QPair<QByteArray, QByteArray> &header) {
        return header.first.compare("Cookie", Qt::CaseInsensitive) == 0;
    });
    if (cookie)
        headers.append({"Cookie", cookie->toLatin1()});
}

void CookieManager::onResponse(int status, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (status == 200) {
        if (const auto value = firstSetCookie(headers))
            _persistCookie(QString::fromLatin1(*value));
    } else if (status == 401) {
        _clearCookie();
    }
}

void CookieManager::_persistCookie(const QString &value)
{
    // An empty optional never equals a value, so a first cookie is stored even when it is empty
    // text.
    if (cookie == value)
        return;
    cookie = value;
    if (Global::prefs)
        Global::prefs->setString(QString::fromLatin1(preferenceKey), value);
}

void CookieManager::_clearCookie()
{
    cookie.reset();
    if (Global::prefs)
        Global::prefs->remove(QString::fromLatin1(preferenceKey));
}

std::optional<QByteArray> CookieManager::firstSetCookie(const QList<QPair<QByteArray, QByteArray>> &headers)
{
    for (const auto &[name, value] : headers) {
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            return value.left(value.indexOf('\n') >= 0 ? value.indexOf('\n') : value.size());
    }
    return std::nullopt;
}
