// SPDX-License-Identifier: GPL-3.0-or-later
#include "CredentialStore.h"

#include "RisingClock.h"
#include "StoreStatements.h"

#include <QVariant>

using namespace StoreStatements;

// Keeps sync credentials as rows of a token hash, an account key, an expiry and a creation time,
// using the connection of the account store it refers to. add() and replace() open a write
// transaction and share insert(), which also trims the account to its newest rows; the other
// methods each run a single statement. Addresses pass through AccountStore::keyOf() both when
// written and when looked up, so the two sides always compare the same form.
CredentialStore::CredentialStore(AccountStore &accounts)
    : m_accounts(accounts)
{
}

// Expects the caller to have begun a transaction, since the row and the trimming after it belong
// together; it neither commits nor rolls back.
void CredentialStore::insert(QSqlDatabase &db, const QByteArray &storageKey, const QString &email,
                             qint64 expiresAtSecs, int keptPerAccount)
{
    const QString key = AccountStore::keyOf(email);
    QSqlQuery query = prepared(db, "INSERT INTO sync_credentials (token_hash, email_key, expires_at, created_us)"
                                   " VALUES (?, ?, ?, ?)");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(key);
    query.addBindValue(expiresAtSecs);
    // The creation time decides which rows the trimming below drops and the order storageKeys()
    // returns.
    query.addBindValue(RisingClock::microseconds());
    run(query, "keep a sync credential");
    // Zero or a negative number means no limit, so nothing is trimmed.
    if (keptPerAccount <= 0)
        return;
    // Runs after the insert so that the new row takes one of the places: with 3 kept, adding a
    // fourth removes the oldest. The hash settles ties between equal creation times. Expired rows
    // still in the table take up places as well.
    QSqlQuery trim = prepared(db, "DELETE FROM sync_credentials WHERE email_key = ? AND token_hash NOT IN"
                                  " (SELECT token_hash FROM sync_credentials WHERE email_key = ?"
                                  " ORDER BY created_us DESC, token_hash DESC LIMIT ?)");
    trim.addBindValue(key);
    trim.addBindValue(key);
    trim.addBindValue(keptPerAccount);
    run(trim, "end the oldest sync credentials");
}

void CredentialStore::add(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs,
                          int keptPerAccount)
{
    QSqlDatabase db = m_accounts.connection();
    beginWrite(db, "keep a sync credential");
    try {
        insert(db, storageKey, email, expiresAtSecs, keptPerAccount);
        commit(db, "keep a sync credential");
    } catch (...) {
        // The connection must not be left inside an open transaction; the error then goes on to
        // the caller.
        rollback(db);
        throw;
    }
}

bool CredentialStore::holds(const QByteArray &storageKey, const QString &email, qint64 nowSecs) const
{
    // The expiry second itself no longer counts as live, which matches removeExpired(), where a
    // row with expires_at equal to nowSecs is deleted.
    QSqlQuery query = prepared(m_accounts.connection(), "SELECT 1 FROM sync_credentials"
                                                        " WHERE token_hash = ? AND email_key = ? AND expires_at > ?");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(AccountStore::keyOf(email));
    query.addBindValue(nowSecs);
    run(query, "read a sync credential");
    return query.next();
}

bool CredentialStore::replace(const QByteArray &storageKey, const QString &email, qint64 nowSecs,
                              const QByteArray &successorKey, qint64 successorExpiresAtSecs, int keptPerAccount)
{
    QSqlDatabase db = m_accounts.connection();
    beginWrite(db, "renew a sync credential");
    try {
        // The delete is check and removal in one, so its row count tells whether this call took
        // the credential. Reading first and deleting later would let two callers both find it
        // live.
        QSqlQuery take = prepared(db, "DELETE FROM sync_credentials"
                                      " WHERE token_hash = ? AND email_key = ? AND expires_at > ?");
        take.addBindValue(QString::fromLatin1(storageKey));
        take.addBindValue(AccountStore::keyOf(email));
        take.addBindValue(nowSecs);
        run(take, "renew a sync credential");
        // No row matches when the key is unknown, belongs to another account, has expired or was
        // already exchanged.
        if (take.numRowsAffected() != 1) {
            rollback(db);
            return false;
        }
        // The old row is gone by now, so it takes no place in the trimming. If this throws, the
        // rollback brings it back.
        insert(db, successorKey, email, successorExpiresAtSecs, keptPerAccount);
        commit(db, "renew a sync credential");
        return true;
    } catch (...) {
        rollback(db);
        throw;
    }
}

void CredentialStore::remove(const QByteArray &storageKey)
{
    // An unknown key matches no row and is not an error.
    QSqlQuery query = prepared(m_accounts.connection(), "DELETE FROM sync_credentials WHERE token_hash = ?");
    query.addBindValue(QString::fromLatin1(storageKey));
    run(query, "end a sync credential");
}

void CredentialStore::removeAll(const QString &email)
{
    QSqlQuery query = prepared(m_accounts.connection(), "DELETE FROM sync_credentials WHERE email_key = ?");
    query.addBindValue(AccountStore::keyOf(email));
    run(query, "end the sync credentials");
}

void CredentialStore::removeExpired(qint64 nowSecs)
{
    QSqlQuery query = prepared(m_accounts.connection(), "DELETE FROM sync_credentials WHERE expires_at <= ?");
    query.addBindValue(nowSecs);
    run(query, "end expired sync credentials");
}

int CredentialStore::count(const QString &email) const
{
    QSqlQuery query = prepared(m_accounts.connection(), "SELECT COUNT(*) FROM sync_credentials WHERE email_key = ?");
    query.addBindValue(AccountStore::keyOf(email));
    run(query, "count sync credentials");
    // Expired credentials are included until removeExpired() deletes them.
    return query.next() ? query.value(0).toInt() : 0;
}

QList<QByteArray> CredentialStore::storageKeys(const QString &email) const
{
    QSqlQuery query = prepared(m_accounts.connection(), "SELECT token_hash FROM sync_credentials WHERE email_key = ?"
                                                        " ORDER BY created_us");
    query.addBindValue(AccountStore::keyOf(email));
    run(query, "read sync credentials");
    QList<QByteArray> keys;
    while (query.next())
        keys << query.value(0).toString().toLatin1();
    return keys;
}
