// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AccountStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The renewable credentials computers keep to sign in for sync without the password, in the
// account database's sync_credentials table, by the SHA-256 of the secret only (SecretToken).
// A credential is used once: exchanging it removes it and stores its successor in the same
// transaction, so two uses of one credential never both succeed. Safe from several threads and
// processes at once; failures throw AccountStore::Error.
class CredentialStore
{
public:
    explicit CredentialStore(AccountStore &accounts);

    // Adds a credential expiring at expiresAtSecs. With keptPerAccount above 0 the account keeps
    // only that many: its oldest end.
    void add(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs, int keptPerAccount);
    // Whether the credential is live at nowSecs and belongs to the address.
    bool holds(const QByteArray &storageKey, const QString &email, qint64 nowSecs) const;
    // Removes the live credential of the address and adds its successor, both or neither; false
    // (nothing changed) when the credential is not live for that address any more.
    bool replace(const QByteArray &storageKey, const QString &email, qint64 nowSecs, const QByteArray &successorKey,
                 qint64 successorExpiresAtSecs, int keptPerAccount);
    void remove(const QByteArray &storageKey);
    void removeAll(const QString &email);
    void removeExpired(qint64 nowSecs);
    int count(const QString &email) const;
    // The stored keys of an account's credentials, oldest first.
    QList<QByteArray> storageKeys(const QString &email) const;

private:
    void insert(QSqlDatabase &db, const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs,
                int keptPerAccount);

    AccountStore &m_accounts;
};
