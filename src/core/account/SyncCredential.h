// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/SecretStore.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// What signing in for sync came to.
struct SyncAccess
{
    enum class State {
        Ready,         // `cookie` holds a fresh session of the account
        NeedsPassword, // ask the user for the password, saying `why`
        Offline,       // the account service did not answer (or asks to wait): try again later
    };
    // Why the password is needed.
    enum class Why {
        None,
        NoneKept,      // this computer keeps no credential for the account (yet)
        NoKeyring,     // no keyring answered, so none can be kept
        Ended,         // the kept credential was refused: signed out elsewhere, password changed
        WrongPassword, // the password given was refused
    };

    State state = State::NeedsPassword;
    Why why = Why::NoneKept;
    QByteArray cookie;
    // Ready: whether a credential is kept for the next time (false: no keyring answered, and the
    // password will be asked again when a session is next needed).
    bool kept = false;
    // In English, for the log and the command line: what the keyring or the network said.
    QString detail;
};

// The renewable credential this computer keeps to sign in for sync without the password: a
// secret the account service issues at sign-in, kept only in the desktop's keyring (the
// installed SecretStore), traded for a fresh session when one is needed and renewed by each
// trade. Signing out forgets it here and on the service. The secret is never logged, shown or
// written anywhere else. Requests go through the account client (HttpUtil), so the session
// cookie it gets becomes the account client's cookie as a sign-in's does.
class SyncCredential
{
public:
    static const QString exchangePath;
    static const QString revokePath;

    // `baseUrl` defaults to the account service setting; `store` to the installed one.
    explicit SyncCredential(std::optional<QString> baseUrl = std::nullopt, SecretStore *store = SecretStore::installed());

    // A fresh session for the account from the kept credential, whose successor is kept in its place.
    QCoro::Task<SyncAccess> session(const QString &email) const;
    // Signs in with the password and keeps the credential the service issues with it.
    QCoro::Task<SyncAccess> signIn(const QString &email, const QString &password) const;
    // Keeps a credential a sign-in asked for (UrlUtils::loginOutcome with a credential);
    // false when no keyring took it.
    QCoro::Task<bool> keep(const QString &email, const QString &credential) const;
    // Sign-out: the kept credential leaves the keyring, then the service ends it (when it can
    // be reached: else it expires there unused).
    QCoro::Task<> forget(const QString &email) const;

    // The catalogue's text saying why the password is asked for.
    static QString whyText(SyncAccess::Why why);
    // The keyring entry of an account.
    static QString entryOf(const QString &email);

private:
    static QCoro::Task<SyncAccess> _session(QString baseUrl, SecretStore *store, QString email);
    static QCoro::Task<SyncAccess> _signIn(QString baseUrl, SecretStore *store, QString email, QString password);
    // Keeps a credential in place of the one kept before, which the service then ends.
    static QCoro::Task<bool> _keep(QString baseUrl, SecretStore *store, QString email, QString credential);
    static QCoro::Task<> revoke(QString baseUrl, QString credential);
    static QCoro::Task<> _forget(QString baseUrl, SecretStore *store, QString email);

    QString m_baseUrl;
    SecretStore *m_store;
};
