// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/KeyringAccountSource.h"

#include "core/account/CookieManager.h"
#include "core/account/SyncCredential.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/l10n/S.h"

// Picks the session to sync with. Without an email or an active login it gives nothing and leaves
// the reason empty. The current cookie is used unless it is the one last recorded as refused;
// then, or when there is none, the stored credential is asked for a session, and a failure there
// sets the reason. sessionRefused records the refusal that steers the next call, and its result
// tells whether to ask again straight away.
QCoro::Task<std::optional<SyncAccount>> KeyringAccountSource::account()
{
    m_problem.clear();
    m_needsPassword = false;
    const QString email = Global::user.email.value_or(QString());
    if (email.isEmpty() || !LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
        co_return std::nullopt;
    const QString baseUrl = UrlUtils().baseUrl();
    const QString cookie = CookieManager::instance().cookie.value_or(QString());
    if (!cookie.isEmpty() && cookie != m_refusedCookie)
        co_return SyncAccount{baseUrl, email, cookie.toUtf8()};

    const SyncAccess access = co_await SyncCredential(baseUrl).session(email);
    switch (access.state) {
    case SyncAccess::State::Ready:
        m_renewedCookie = QString::fromUtf8(access.cookie);
        co_return SyncAccount{baseUrl, email, access.cookie};
    case SyncAccess::State::NeedsPassword:
        m_needsPassword = true;
        m_problem = SyncCredential::whyText(access.why);
        break;
    case SyncAccess::State::Offline:
        m_problem = S::current().sync_state_offline();
        break;
    }
    co_return std::nullopt;
}

bool KeyringAccountSource::sessionRefused()
{
    // With cookie A current and B last renewed the result is true; if the current cookie is B
    // itself, it is false.
    m_refusedCookie = CookieManager::instance().cookie.value_or(QString());
    // A session the credential has just given that is refused at once is not renewed again
    // straight away: the next scheduled sync tries.
    return m_refusedCookie != m_renewedCookie;
}
