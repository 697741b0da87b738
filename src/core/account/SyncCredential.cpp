// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/SyncCredential.h"

#include "core/account/CookieManager.h"
#include "core/account/HttpClient.h"
#include "core/account/HttpUtil.h"
#include "core/account/UrlUtils.h"
#include "core/app/AppSettings.h"
#include "core/l10n/S.h"

#include <QCoroTimer>
#include <QDebug>

#include <chrono>

// Turns a credential kept in the keyring, or a password, into a session for syncing. Each
// successful exchange yields a successor that replaces the kept credential, so session() reads the
// entry, posts it and writes the new one back. signIn() asks for a first credential and stores it
// through the same path as keep(), while forget() removes it here and revokes it at the service.
// The session itself comes from the shared CookieManager, which the account client's requests
// update.
const QString SyncCredential::exchangePath = QStringLiteral("/credential/exchange");
const QString SyncCredential::revokePath = QStringLiteral("/credential/revoke");

namespace {

using Kind = SecretStore::Outcome::Kind;

// How long a refused credential is watched for a successor another process of this computer
// is writing.
constexpr std::chrono::milliseconds renewalGrace{2000};

SyncAccess needsPassword(SyncAccess::Why why, const QString &detail = {})
{
    SyncAccess access;
    access.state = SyncAccess::State::NeedsPassword;
    access.why = why;
    access.detail = detail;
    return access;
}

// Offline is for failures that say nothing about the credential, so the kept entry stays for a
// later try.
SyncAccess offline(const QString &detail)
{
    SyncAccess access;
    access.state = SyncAccess::State::Offline;
    access.why = SyncAccess::Why::None;
    access.detail = detail;
    return access;
}

// The session the account client was just given.
SyncAccess ready(bool kept, const QString &detail)
{
    SyncAccess access;
    access.state = SyncAccess::State::Ready;
    access.why = SyncAccess::Why::None;
    // The response hook stored this cookie during the request that has just succeeded, so call
    // this directly after the exchange or login, before another request can change it.
    access.cookie = CookieManager::instance().cookie.value_or(QString()).toUtf8();
    access.kept = kept;
    access.detail = detail;
    return access;
}

QString noKeyringDetail()
{
    return QStringLiteral("no keyring on this computer");
}

QString failureText(const HttpResponse &response)
{
    // Tested first, because a 429 also has a status and would otherwise lose its waiting time.
    // Without a usable Retry-After the text says 60 seconds.
    if (response.tooManyAttempts())
        return QStringLiteral("too many sign-ins: try again in %1 s").arg(response.retryAfterSeconds.value_or(60));
    return response.status == 0 ? response.error : QStringLiteral("the account service answered %1").arg(response.status);
}

// Gives nothing when the user object or its credential is missing or is not a string. JSON
// exceptions end here too, so an odd answer is treated like one without a successor instead of
// breaking the coroutine.
std::optional<QString> credentialIn(const nlohmann::ordered_json &data)
{
    try {
        const auto object = UrlUtils::findUserObject(data);
        if (!object || !object->contains("credential") || !(*object)["credential"].is_string())
            return std::nullopt;
        return QString::fromStdString((*object)["credential"].get<std::string>());
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
}

} // namespace

SyncCredential::SyncCredential(std::optional<QString> baseUrl, SecretStore *store)
    : m_baseUrl(baseUrl ? *baseUrl : AppSettings::current().accountUrl)
    , m_store(store)
{
}

QString SyncCredential::entryOf(const QString &email)
{
    return email.trimmed().toLower().normalized(QString::NormalizationForm_C);
}

// Like the other public methods, hands copies to a static coroutine, so this object and the
// caller's strings may go away while it is suspended. The store is passed as a pointer and has to
// stay alive.
QCoro::Task<SyncAccess> SyncCredential::session(const QString &email) const
{
    return _session(m_baseUrl, m_store, email);
}

QCoro::Task<SyncAccess> SyncCredential::signIn(const QString &email, const QString &password) const
{
    return _signIn(m_baseUrl, m_store, email, password);
}

QCoro::Task<bool> SyncCredential::keep(const QString &email, const QString &credential) const
{
    return _keep(m_baseUrl, m_store, email, credential);
}

QCoro::Task<> SyncCredential::forget(const QString &email) const
{
    return _forget(m_baseUrl, m_store, email);
}

QCoro::Task<SyncAccess> SyncCredential::_session(QString baseUrl, SecretStore *store, QString email)
{
    if (!store)
        co_return needsPassword(SyncAccess::Why::NoKeyring, noKeyringDetail());
    const QString entry = entryOf(email);
    const SecretStore::Outcome kept = co_await store->read(entry);
    if (kept.kind == Kind::NoKeyring)
        co_return needsPassword(SyncAccess::Why::NoKeyring, kept.detail);
    if (kept.kind == Kind::NotFound || kept.secret.isEmpty())
        co_return needsPassword(SyncAccess::Why::NoneKept);

    QString secret = kept.secret;
    // Another process of this computer (the program, quizmere-cli) may renew the same entry a
    // moment earlier: its successor is then tried once before the entry counts as ended.
    for (int attempt = 0; attempt < 2; ++attempt) {
        nlohmann::ordered_json body;
        body["email"] = email.toStdString();
        body["credential"] = secret.toStdString();
        const HttpResponse response =
            co_await HttpUtil::getHttpClient().postJson(baseUrl + exchangePath, std::move(body));
        // No answer, a server error or a 429 does not show that the credential is bad, so the
        // entry is left alone and no password is asked for.
        if (response.status == 0 || response.status >= 500 || response.tooManyAttempts()) {
            qDebug().noquote() << "sync sign-in: the credential could not be used now:" << failureText(response);
            co_return offline(failureText(response));
        }
        // Only a 200 that carries a credential counts as success; any other answer that gets this
        // far is handled as a refusal.
        const std::optional<QString> successor =
            response.ok && response.status == 200 ? credentialIn(response.data) : std::nullopt;
        if (successor) {
            // The successor is stored before the session is returned. If the keyring does not take
            // it, the session can still be used now, and kept tells the caller that it was not
            // saved.
            const SecretStore::Outcome renewed = co_await store->write(entry, *successor);
            co_return ready(renewed.kind == Kind::Done, renewed.detail);
        }
        // The other process writes its successor just after its answer: give it a moment.
        SecretStore::Outcome now = co_await store->read(entry);
        // Looks up to ten times, 200 ms apart, so about two seconds in all. It stops early once
        // the entry changes, disappears or cannot be read, and the second attempt does not wait at
        // all.
        for (int look = 0; look < 10 && attempt == 0 && now.kind == Kind::Done && now.secret == secret; ++look) {
            co_await QCoro::sleepFor(renewalGrace / 10);
            now = co_await store->read(entry);
        }
        // A different secret under the same entry is the other process's successor, so the second
        // and last attempt uses it.
        if (now.kind == Kind::Done && !now.secret.isEmpty() && now.secret != secret && attempt == 0) {
            secret = now.secret;
            continue;
        }
        // Refused (or a service that has no credentials): it serves no more.
        qDebug().noquote() << "sync sign-in: the kept credential was refused:" << failureText(response);
        // Removes the entry only while it still holds the refused secret; a newer one written by
        // another process has to survive.
        if (now.kind == Kind::Done && now.secret == secret)
            co_await store->remove(entry);
        co_return needsPassword(SyncAccess::Why::Ended, failureText(response));
    }
    co_return needsPassword(SyncAccess::Why::Ended);
}

// Signs in with the password and asks for a credential along with the session. A refusal calls for
// another password, while no answer or too many attempts gives Offline. Failing to keep the
// credential does not fail the sign-in: the access is still Ready, with kept false.
QCoro::Task<SyncAccess> SyncCredential::_signIn(QString baseUrl, SecretStore *store, QString email, QString password)
{
    const UrlUtils service(baseUrl);
    const AccountOutcome outcome = co_await service.loginOutcome(email, password, UrlUtils::Credential::Ask);
    switch (outcome.failure) {
    case AccountOutcome::Failure::None:
        break;
    case AccountOutcome::Failure::Refused:
        co_return needsPassword(SyncAccess::Why::WrongPassword, QStringLiteral("wrong address or password"));
    case AccountOutcome::Failure::Unreachable:
        co_return offline(QStringLiteral("the account service did not answer"));
    case AccountOutcome::Failure::TooManyAttempts:
        co_return offline(QStringLiteral("too many sign-ins: try again in %1 s").arg(outcome.retryAfterSeconds.value_or(60)));
    }
    const bool kept = co_await _keep(baseUrl, store, email, outcome.credential);
    QString detail;
    if (!kept)
        detail = noKeyringDetail();
    co_return ready(kept, detail);
}

// Stores the credential and answers true only when the keyring confirmed the write; without a
// store or a credential nothing is touched.
QCoro::Task<bool> SyncCredential::_keep(QString baseUrl, SecretStore *store, QString email, QString credential)
{
    if (!store || credential.isEmpty())
        co_return false;
    const QString entry = entryOf(email);
    // Read first, because the write below overwrites the old secret, which is needed to revoke it.
    const SecretStore::Outcome before = co_await store->read(entry);
    const SecretStore::Outcome written = co_await store->write(entry, credential);
    // The one it replaces is held by no one any more: the service ends it.
    if (written.kind == Kind::Done && before.kind == Kind::Done && !before.secret.isEmpty() && before.secret != credential)
        co_await revoke(baseUrl, before.secret);
    co_return written.kind == Kind::Done;
}

// Asks the service to end a credential. A failure is only logged, so callers carry on and their
// result does not depend on it.
QCoro::Task<> SyncCredential::revoke(QString baseUrl, QString credential)
{
    nlohmann::ordered_json body;
    body["credential"] = credential.toStdString();
    const HttpResponse response = co_await HttpUtil::getHttpClient().postJson(baseUrl + revokePath, std::move(body));
    if (!response.ok)
        qDebug().noquote() << "the service could not end a sync credential:" << failureText(response);
}

QCoro::Task<> SyncCredential::_forget(QString baseUrl, SecretStore *store, QString email)
{
    if (!store)
        co_return;
    const QString entry = entryOf(email);
    const SecretStore::Outcome kept = co_await store->read(entry);
    // With no entry, or no keyring to read it from, there is no secret to send, so the service is
    // not asked either.
    if (kept.kind != Kind::Done)
        co_return;
    // Removed here first, so the wait for the service, or its failure to answer, does not delay
    // the removal. The copy in kept still serves the revocation.
    co_await store->remove(entry);
    co_await revoke(baseUrl, kept.secret);
}

// Picks the localized sentence that explains why a password is needed. None shares its text with
// NoneKept, as does a value outside the enum, so the result always comes from one of the four
// texts.
QString SyncCredential::whyText(SyncAccess::Why why)
{
    const S &s = S::current();
    switch (why) {
    case SyncAccess::Why::None:
    case SyncAccess::Why::NoneKept:
        return s.sync_password_none_kept();
    case SyncAccess::Why::NoKeyring:
        return s.sync_password_no_keyring();
    case SyncAccess::Why::Ended:
        return s.sync_password_ended();
    case SyncAccess::Why::WrongPassword:
        return s.sync_password_wrong();
    }
    return s.sync_password_none_kept();
}
