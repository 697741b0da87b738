// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/SyncAccountSource.h"

#include "core/account/CookieManager.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"

// Gives an account only while a session cookie, an address and an active login are all there, read
// anew at each call.
QCoro::Task<std::optional<SyncAccount>> SignInAccountSource::account()
{
    const std::optional<QString> cookie = CookieManager::instance().cookie;
    const QString email = Global::user.email.value_or(QString());
    // The cookie's presence is tested first, since the next test dereferences it.
    if (!cookie || cookie->isEmpty() || email.isEmpty() || !LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
        co_return std::nullopt;
    co_return SyncAccount{UrlUtils().baseUrl(), email, cookie->toUtf8()};
}
