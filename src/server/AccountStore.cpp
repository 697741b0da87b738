#include "AccountStore.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QAtomicInt connectionCounter;

const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " email_key VARCHAR(320) PRIMARY KEY,"
    " email VARCHAR(320) NOT NULL,"
    " name VARCHAR(200) NOT NULL,"
    " password_hash VARCHAR(200) NOT NULL,"
    " createtime VARCHAR(40) NOT NULL,"
    " total_exmas BIGINT NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS sessions ("
    " id_hash VARCHAR(64) PRIMARY KEY,"
    " email_key VARCHAR(320) NOT NULL,"
    " expires_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sessions_email ON sessions (email_key)",
};

// The driver's message without the statement's bound values.
AccountStore::Error failure(const char *what, const QSqlError &error)
{
    return AccountStore::Error(std::string(what) + ": " + error.text().toStdString());
}

QSqlQuery prepared(const QString &connection, const char *sql)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.prepare(QString::fromLatin1(sql)))
        throw failure("prepare", query.lastError());
    return query;
}

void run(QSqlQuery &query, const char *what)
{
    if (!query.exec())
        throw failure(what, query.lastError());
}

} // namespace

AccountStore::AccountStore(const DatabaseSettings &settings)
    : m_settings(settings)
    , m_connectionName(QStringLiteral("quizmere-server-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

AccountStore::~AccountStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void AccountStore::open()
{
    if (!QSqlDatabase::isDriverAvailable(m_settings.driver))
        throw Error("the database driver " + m_settings.driver.toStdString() + " is not available");
    QSqlDatabase db = QSqlDatabase::addDatabase(m_settings.driver, m_connectionName);
    db.setDatabaseName(m_settings.name);
    if (!m_settings.host.isEmpty())
        db.setHostName(m_settings.host);
    if (m_settings.port > 0)
        db.setPort(m_settings.port);
    if (!m_settings.user.isEmpty())
        db.setUserName(m_settings.user);
    if (!m_settings.password.isEmpty())
        db.setPassword(m_settings.password);
    QString options = m_settings.options;
    if (options.isEmpty() && m_settings.driver == QLatin1String("QSQLITE"))
        options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    db.setConnectOptions(options);
    if (!db.open())
        throw failure("open the database", db.lastError());
    for (const char *statement : schema) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(statement)))
            throw failure("create the tables", query.lastError());
    }
}

QString AccountStore::keyOf(const QString &email)
{
    return email.toLower();
}

std::optional<AccountStore::Account> AccountStore::find(const QString &email) const
{
    QSqlQuery query = prepared(m_connectionName,
                               "SELECT email, name, password_hash, createtime, total_exmas FROM accounts"
                               " WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "read an account");
    if (!query.next())
        return std::nullopt;
    Account account;
    account.email = query.value(0).toString();
    account.name = query.value(1).toString();
    account.passwordHash = query.value(2).toString();
    account.createtime = query.value(3).toString();
    account.total_exmas = query.value(4).toLongLong();
    return account;
}

bool AccountStore::exists(const QString &email) const
{
    QSqlQuery query = prepared(m_connectionName, "SELECT 1 FROM accounts WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "look up an account");
    return query.next();
}

bool AccountStore::create(const Account &account)
{
    if (exists(account.email))
        return false;
    QSqlQuery query = prepared(m_connectionName,
                               "INSERT INTO accounts (email_key, email, name, password_hash, createtime, total_exmas)"
                               " VALUES (?, ?, ?, ?, ?, ?)");
    query.addBindValue(keyOf(account.email));
    query.addBindValue(account.email);
    query.addBindValue(account.name);
    query.addBindValue(account.passwordHash);
    query.addBindValue(account.createtime);
    query.addBindValue(account.total_exmas);
    if (query.exec())
        return true;
    const QSqlError error = query.lastError();
    if (exists(account.email))
        return false;
    throw failure("create an account", error);
}

void AccountStore::setPasswordHash(const QString &email, const QString &passwordHash)
{
    QSqlQuery query = prepared(m_connectionName, "UPDATE accounts SET password_hash = ? WHERE email_key = ?");
    query.addBindValue(passwordHash);
    query.addBindValue(keyOf(email));
    run(query, "change a password");
}

void AccountStore::addSession(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs)
{
    QSqlQuery query = prepared(m_connectionName, "INSERT INTO sessions (id_hash, email_key, expires_at) VALUES (?, ?, ?)");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(keyOf(email));
    query.addBindValue(expiresAtSecs);
    run(query, "create a session");
}

std::optional<QString> AccountStore::sessionEmail(const QByteArray &storageKey, qint64 nowSecs) const
{
    QSqlQuery query = prepared(m_connectionName, "SELECT email_key FROM sessions WHERE id_hash = ? AND expires_at > ?");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(nowSecs);
    run(query, "read a session");
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void AccountStore::removeOtherSessions(const QString &email, const QByteArray &keptStorageKey)
{
    QSqlQuery query = prepared(m_connectionName, "DELETE FROM sessions WHERE email_key = ? AND id_hash <> ?");
    query.addBindValue(keyOf(email));
    query.addBindValue(QString::fromLatin1(keptStorageKey));
    run(query, "end sessions");
}

void AccountStore::removeExpiredSessions(qint64 nowSecs)
{
    QSqlQuery query = prepared(m_connectionName, "DELETE FROM sessions WHERE expires_at <= ?");
    query.addBindValue(nowSecs);
    run(query, "end expired sessions");
}
