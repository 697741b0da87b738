// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountStore.h"

#include "AccountLimits.h"
#include "RisingClock.h"
#include "StoreStatements.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

using namespace StoreStatements;

namespace {

// Numbers the stores of this process. Qt keeps its connections in one process-wide registry by
// name, so two stores with the same name would replace each other's connection. Only uniqueness
// matters, which is why relaxed ordering is enough.
QAtomicInt connectionCounter;
// Numbers the threads that ask for a connection. A number is not given out again when its thread
// ends, so a later thread does not pick up a connection that belonged to another.
std::atomic<quint64> threadCounter{0};
// Version 1 is the first layout (accounts and sessions, no version table); each later step
// brings the tables from the version before it to its own. The widths come from AccountLimits,
// which the requests are checked against.
QList<QStringList> schemaSteps()
{
    const QString email = QString::number(AccountLimits::emailColumnChars);
    const QString client = QString::number(AccountLimits::clientColumnChars);
    // The CREATE statements may run twice, but an ALTER TABLE that adds a column fails when the
    // column is there. The third step must therefore run once per database, which the stored
    // version and the single transaction in createSchema() see to.
    return {
        {
            QStringLiteral("CREATE TABLE IF NOT EXISTS accounts ("
                           " email_key VARCHAR(%1) PRIMARY KEY,"
                           " email VARCHAR(%1) NOT NULL,"
                           " name VARCHAR(%2) NOT NULL,"
                           " password_hash VARCHAR(200) NOT NULL,"
                           " createtime VARCHAR(40) NOT NULL,"
                           " total_exmas BIGINT NOT NULL DEFAULT 0)")
                .arg(email, QString::number(AccountLimits::nameColumnChars)),
            QStringLiteral("CREATE TABLE IF NOT EXISTS sessions ("
                           " id_hash VARCHAR(64) PRIMARY KEY,"
                           " email_key VARCHAR(%1) NOT NULL,"
                           " expires_at BIGINT NOT NULL)")
                .arg(email),
            QStringLiteral("CREATE INDEX IF NOT EXISTS sessions_email ON sessions (email_key)"),
        },
        {
            QStringLiteral("CREATE TABLE IF NOT EXISTS attempts ("
                           " kind VARCHAR(16) NOT NULL,"
                           " client VARCHAR(%1) NOT NULL,"
                           " email_key VARCHAR(%2) NOT NULL,"
                           " at_ms BIGINT NOT NULL)")
                .arg(client, email),
            QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_client ON attempts (kind, client, at_ms)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_time ON attempts (at_ms)"),
        },
        {
            // Failures are counted by the exact address and by its network; sessions are ended
            // oldest first.
            QStringLiteral("ALTER TABLE attempts ADD COLUMN network VARCHAR(%1) NOT NULL DEFAULT '-'").arg(client),
            QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_network ON attempts (kind, network, at_ms)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_key ON attempts (kind, email_key, at_ms)"),
            QStringLiteral("ALTER TABLE sessions ADD COLUMN created_us BIGINT NOT NULL DEFAULT 0"),
        },
        {
            // The runs each account carries between its computers (RunSyncStore): the latest
            // version of every run code, deletions kept as rows without data, numbered by the
            // account's own sequence.
            QStringLiteral("CREATE TABLE IF NOT EXISTS sync_accounts ("
                           " email_key VARCHAR(%1) PRIMARY KEY,"
                           " last_seq BIGINT NOT NULL,"
                           " runs BIGINT NOT NULL,"
                           " bytes BIGINT NOT NULL)")
                .arg(email),
            QStringLiteral("CREATE TABLE IF NOT EXISTS sync_runs ("
                           " email_key VARCHAR(%1) NOT NULL,"
                           " run_code VARCHAR(%2) NOT NULL,"
                           " version VARCHAR(%3) NOT NULL,"
                           " seq BIGINT NOT NULL,"
                           " deleted INTEGER NOT NULL,"
                           " size BIGINT NOT NULL,"
                           " data TEXT NOT NULL,"
                           " PRIMARY KEY (email_key, run_code))")
                .arg(email, QString::number(AccountLimits::runCodeColumnChars),
                     QString::number(AccountLimits::runVersionColumnChars)),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS sync_runs_seq ON sync_runs (email_key, seq)"),
        },
        {
            // The renewable credentials computers sign in with for sync (CredentialStore), by
            // the SHA-256 of their secret.
            QStringLiteral("CREATE TABLE IF NOT EXISTS sync_credentials ("
                           " token_hash VARCHAR(64) PRIMARY KEY,"
                           " email_key VARCHAR(%1) NOT NULL,"
                           " expires_at BIGINT NOT NULL,"
                           " created_us BIGINT NOT NULL)")
                .arg(email),
            QStringLiteral("CREATE INDEX IF NOT EXISTS sync_credentials_email ON sync_credentials (email_key)"),
        },
    };
}
// createSchema() runs steps to the end of the list but records schemaVersion, so the two must
// agree. A new step goes at the end of the list, together with a higher constant and a new number
// here.
static_assert(AccountStore::schemaVersion == 5);

// The stored form of "no address key".
QString storedKey(const QString &emailKey)
{
    // The email_key column is NOT NULL, and a null QString would be bound as SQL NULL. Writing and
    // matching both go through this function, so attempts without an address are counted together.
    return emailKey.isEmpty() ? QStringLiteral("-") : emailKey;
}

// Any number, the same in every process: the lock under which PostgreSQL tables are made.
constexpr qint64 schemaLockKey = 0x71756973;

// For fixed statements without bound values. The query object lives only for this one statement,
// so no open result is left behind when the next one changes the tables.
void execute(QSqlDatabase &db, const QString &statement, const char *what)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw failure(what, query.lastError());
}

} // namespace

// Only fixes the names; nothing is registered or opened before open(). The first store of a
// process is quizmere-server-0, and the thread numbered 3 works in it as quizmere-server-0/3.
AccountStore::AccountStore(const DatabaseSettings &settings)
    : m_settings(settings)
    , m_connectionName(QStringLiteral("quizmere-server-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

// Drops the clones and then the template from Qt's registry. The threads that used the store must
// be done with it, since Qt expects no query or handle of a connection to be in use when it is
// removed.
AccountStore::~AccountStore()
{
    QStringList names;
    {
        // The lock is held only to copy the list; the removal below works on the copy.
        QMutexLocker lock(&m_connectionsMutex);
        names = m_threadConnections;
    }
    names << m_connectionName;
    for (const QString &name : names) {
        // The template is missing here when open() was not called or stopped at the driver check.
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    }
}

void AccountStore::open()
{
    // Checked before anything is registered, so a missing driver plugin gives an error that names
    // it.
    if (!QSqlDatabase::isDriverAvailable(m_settings.driver))
        throw Error("the database driver " + m_settings.driver.toStdString() + " is not available");
    // Registers the template. Clones copy its settings, so everything set below must be in place
    // before the first call of connection().
    QSqlDatabase db = QSqlDatabase::addDatabase(m_settings.driver, m_connectionName);
    db.setDatabaseName(m_settings.name);
    // An empty or zero setting is left out, here and below, so that the driver's own default
    // applies.
    if (!m_settings.host.isEmpty())
        db.setHostName(m_settings.host);
    if (m_settings.port > 0)
        db.setPort(m_settings.port);
    if (!m_settings.user.isEmpty())
        db.setUserName(m_settings.user);
    if (!m_settings.password.isEmpty())
        db.setPassword(m_settings.password);
    QString options = m_settings.options;
    // Makes an SQLite connection wait up to 5000 ms for another writer instead of failing at once.
    // Options from the settings replace this text as a whole, so they must bring their own timeout
    // if one is wanted.
    if (options.isEmpty() && m_settings.driver == QLatin1String("QSQLITE"))
        options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    db.setConnectOptions(options);
    if (!db.open())
        throw failure("open the database", db.lastError());
    // SQLite keeps WAL mode in the database file itself, so setting it on this one connection also
    // holds for the clones.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        // Readers and a writer at once, from several threads and processes.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    createSchema(db);
    // From here on every thread, this one too, works on its own clone.
    db.close();
}

// Everything from reading the version to writing the new one is one transaction. Both databases
// can roll back table changes, so a failed step leaves the old tables with their old version, and
// the next start tries again.
void AccountStore::createSchema(QSqlDatabase &db)
{
    // One process at a time: the others wait here and then find the tables made.
    if (isPostgres(db)) {
        // The advisory lock taken next belongs to the transaction: commit or rollback releases it,
        // and so does a lost connection.
        if (!db.transaction())
            throw failure("create the tables", db.lastError());
        // IF NOT EXISTS alone is not enough on PostgreSQL, where two sessions creating the same
        // table at the same moment can still collide.
        execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(schemaLockKey), "create the tables");
        // No notice for each table that is there already.
        execute(db, QStringLiteral("SET LOCAL client_min_messages = warning"), "create the tables");
    } else {
        // Takes SQLite's write lock before the version is read. A plain BEGIN would take it only
        // at the first write, when two processes could already have read the same old version. As
        // the transaction is started by a statement, it is also ended by statements below.
        execute(db, QStringLiteral("BEGIN IMMEDIATE"), "create the tables");
    }
    try {
        execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"),
                "create the tables");
        QSqlQuery read(db);
        int stored = 0;
        // MAX over an empty table gives one row holding NULL, which toInt() turns into 0, the same
        // value as for a table just made.
        if (!read.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")))
            throw failure("read the schema version", read.lastError());
        if (read.next())
            stored = read.value(0).toInt();
        // Ends the read before the statements below change tables on the same connection.
        read.finish();
        // Refused before any step runs. The throw passes through the handler below, which also
        // undoes the version table if it was made here.
        if (stored > schemaVersion)
            throw Error("the database has tables of version " + std::to_string(stored)
                        + ", newer than this server knows (" + std::to_string(schemaVersion) + ")");
        // Step i brings the tables to version i + 1. A database of version 1 had no version
        // table (stored reads 0): its step is repeated harmlessly.
        const QList<QStringList> steps = schemaSteps();
        // With 3 stored, steps[3] and steps[4] run and bring the tables to versions 4 and 5. With
        // 0 stored all five run, with 5 none.
        for (qsizetype step = stored; step < steps.size(); ++step) {
            for (const QString &statement : steps[step])
                execute(db, statement, "create the tables");
        }
        // Deleting first keeps the table at one row. A database that is up to date is not written
        // to here.
        if (stored != schemaVersion) {
            execute(db, QStringLiteral("DELETE FROM schema_version"), "create the tables");
            execute(db, QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)").arg(schemaVersion),
                    "create the tables");
        }
    } catch (...) {
        // The result of the rollback is ignored so that the caller gets the error that caused it.
        if (isPostgres(db))
            db.rollback();
        else
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    if (isPostgres(db)) {
        if (!db.commit())
            throw failure("create the tables", db.lastError());
    } else {
        execute(db, QStringLiteral("COMMIT"), "create the tables");
    }
}

// Reads through this thread's connection, so open() must have run. A version table without rows
// gives 0.
int AccountStore::storedSchemaVersion() const
{
    QSqlQuery query = prepared(connection(), "SELECT MAX(version) FROM schema_version");
    run(query, "read the schema version");
    return query.next() ? query.value(0).toInt() : 0;
}

// Gives the same connection for every call from one thread. Returned handles share it, so a
// statement prepared on connection() runs inside a transaction that the same thread began on an
// earlier handle; addAttemptWithin() relies on this.
QSqlDatabase AccountStore::connection() const
{
    // One number per thread, shared by all stores; the store's own name in front keeps their
    // connections apart.
    thread_local const quint64 thread = threadCounter.fetch_add(1);
    const QString name = m_connectionName + QLatin1Char('/') + QString::number(thread);
    QSqlDatabase db;
    if (QSqlDatabase::contains(name)) {
        // With false Qt does not open the connection by itself, so the check below does it and can
        // report the error.
        db = QSqlDatabase::database(name, false);
    } else {
        // Cloning by name is the form Qt allows from a thread other than the template's. The mutex
        // guards only the list the destructor reads; the name itself is used by this thread alone.
        db = QSqlDatabase::cloneDatabase(m_connectionName, name);
        QMutexLocker lock(&m_connectionsMutex);
        m_threadConnections << name;
    }
    // Closing after a noted failure makes the check below open the connection anew, instead of
    // handing out one whose database may have gone away.
    if (StoreStatements::takeFailure()) {
        db.close();
    }
    if (!db.isOpen() && !db.open()) {
        const QSqlError error = db.lastError();
        throw failure("open the database", error);
    }
    return db;
}

QString AccountStore::keyOf(const QString &email)
{
    return email.toLower().normalized(QString::NormalizationForm_C);
}

// An unknown address gives nothing, while a database failure throws, so callers can tell the two
// apart. The values are read by position and must follow the order of the SELECT.
std::optional<AccountStore::Account> AccountStore::find(const QString &email) const
{
    QSqlQuery query = prepared(connection(),
                               "SELECT email, name, password_hash, createtime, total_exmas FROM accounts"
                               " WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "read an account");
    if (!query.next())
        return std::nullopt;
    Account account;
    // The address as it was given when the account was created, not the key it was found by.
    account.email = query.value(0).toString();
    account.name = query.value(1).toString();
    account.passwordHash = query.value(2).toString();
    account.createtime = query.value(3).toString();
    account.total_exmas = query.value(4).toLongLong();
    return account;
}

bool AccountStore::exists(const QString &email) const
{
    QSqlQuery query = prepared(connection(), "SELECT 1 FROM accounts WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "look up an account");
    return query.next();
}

int AccountStore::accountCount(const QString &email) const
{
    QSqlQuery query = prepared(connection(), "SELECT COUNT(*) FROM accounts WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "look up an account");
    return query.next() ? query.value(0).toInt() : 0;
}

bool AccountStore::create(const Account &account)
{
    // Settles the usual case without a failed insert. It does not reserve the address: the primary
    // key on email_key decides between two creators at the same moment.
    if (exists(account.email))
        return false;
    QSqlQuery query = prepared(connection(),
                               "INSERT INTO accounts (email_key, email, name, password_hash, createtime, total_exmas)"
                               " VALUES (?, ?, ?, ?, ?, ?)");
    query.addBindValue(keyOf(account.email));
    query.addBindValue(account.email);
    query.addBindValue(account.name);
    query.addBindValue(account.passwordHash);
    query.addBindValue(account.createtime);
    query.addBindValue(account.total_exmas);
    // Run directly, because a failure here may only mean that the address was taken in between.
    if (query.exec())
        return true;
    const QSqlError error = query.lastError();
    // Looking again tells a taken address from a real failure without reading driver-specific
    // error codes. On PostgreSQL a failed statement blocks the rest of its transaction, so
    // create() must not be called inside one.
    if (exists(account.email))
        return false;
    throw failure("create an account", error);
}

// An address without an account changes no row and gives no error. Sessions are left alone;
// removeOtherSessions() ends those.
void AccountStore::setPasswordHash(const QString &email, const QString &passwordHash)
{
    QSqlQuery query = prepared(connection(), "UPDATE accounts SET password_hash = ? WHERE email_key = ?");
    query.addBindValue(passwordHash);
    query.addBindValue(keyOf(email));
    run(query, "change a password");
}

void AccountStore::addSession(const QByteArray &storageKey, const QString &email, qint64 expiresAtSecs,
                              int keptPerAccount)
{
    QSqlQuery query = prepared(connection(),
                               "INSERT INTO sessions (id_hash, email_key, expires_at, created_us) VALUES (?, ?, ?, ?)");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(keyOf(email));
    query.addBindValue(expiresAtSecs);
    // Only orders the sessions of an account. Microseconds keep sign-ins within one second apart,
    // which the expiry in seconds could not.
    query.addBindValue(RisingClock::microseconds());
    run(query, "create a session");
    // Zero or less means no limit: nothing is trimmed.
    if (keptPerAccount <= 0)
        return;
    // Sign-ins at the same moment each keep the newest; together they keep no more.
    QSqlQuery trim = prepared(connection(),
                              "DELETE FROM sessions WHERE email_key = ? AND id_hash NOT IN"
                              " (SELECT id_hash FROM sessions WHERE email_key = ?"
                              " ORDER BY created_us DESC, id_hash DESC LIMIT ?)");
    // The key is bound twice, for the outer and the inner statement. With 20 kept and 21 rows, the
    // inner one picks the 20 newest and the remaining row goes. Equal times are settled by
    // id_hash, so simultaneous trims agree on the order. Rows from before created_us existed hold
    // 0 and go first.
    trim.addBindValue(keyOf(email));
    trim.addBindValue(keyOf(email));
    trim.addBindValue(keptPerAccount);
    run(trim, "end the oldest sessions");
}

int AccountStore::sessionCount(const QString &email) const
{
    QSqlQuery query = prepared(connection(), "SELECT COUNT(*) FROM sessions WHERE email_key = ?");
    query.addBindValue(keyOf(email));
    run(query, "count sessions");
    return query.next() ? query.value(0).toInt() : 0;
}

// A session ends at the very second in expires_at: one with 1000 is still found at 999 but not at
// 1000, when removeExpiredSessions() may delete it.
std::optional<QString> AccountStore::sessionEmail(const QByteArray &storageKey, qint64 nowSecs) const
{
    QSqlQuery query = prepared(connection(), "SELECT email_key FROM sessions WHERE id_hash = ? AND expires_at > ?");
    query.addBindValue(QString::fromLatin1(storageKey));
    query.addBindValue(nowSecs);
    run(query, "read a session");
    if (!query.next())
        return std::nullopt;
    // This is the key form from keyOf(), not the address as the user wrote it.
    return query.value(0).toString();
}

// The kept session is matched by its storage key within this account, so a key that belongs to no
// session of the account ends them all.
void AccountStore::removeOtherSessions(const QString &email, const QByteArray &keptStorageKey)
{
    QSqlQuery query = prepared(connection(), "DELETE FROM sessions WHERE email_key = ? AND id_hash <> ?");
    query.addBindValue(keyOf(email));
    query.addBindValue(QString::fromLatin1(keptStorageKey));
    run(query, "end sessions");
}

void AccountStore::removeExpiredSessions(qint64 nowSecs)
{
    QSqlQuery query = prepared(connection(), "DELETE FROM sessions WHERE expires_at <= ?");
    query.addBindValue(nowSecs);
    run(query, "end expired sessions");
}

namespace {

// The WHERE clause of a scope: only fixed text, the values are bound by bindScope().
QString scopeCondition(const AccountStore::AttemptScope &scope)
{
    // An attempt made exactly at sinceMs still counts. The placeholders stand in the order kind,
    // time, client, network, key.
    QString condition = QStringLiteral(" WHERE kind = ? AND at_ms >= ?");
    if (scope.sameClient)
        condition += QStringLiteral(" AND client = ?");
    if (scope.sameNetwork)
        condition += QStringLiteral(" AND network = ?");
    if (scope.sameKey)
        condition += QStringLiteral(" AND email_key = ?");
    return condition;
}

// Values are bound by position, so the tests and their order must mirror scopeCondition(); a
// change in one needs the same change in the other. Further placeholders, such as the OFFSET in
// fullUntil(), are bound after this call.
void bindScope(QSqlQuery &query, const AccountStore::Attempt &attempt, qint64 sinceMs,
               const AccountStore::AttemptScope &scope)
{
    query.addBindValue(attempt.kind);
    query.addBindValue(sinceMs);
    if (scope.sameClient)
        query.addBindValue(attempt.client);
    if (scope.sameNetwork)
        query.addBindValue(attempt.network);
    if (scope.sameKey)
        query.addBindValue(storedKey(attempt.emailKey));
}

} // namespace

// Uses only the fields the scope marks, besides the kind; attempt.atMs and scope.limit play no
// part. The window has no upper end, so later attempts count too.
int AccountStore::countAttempts(const Attempt &attempt, qint64 sinceMs, const AttemptScope &scope) const
{
    QSqlQuery query = prepared(connection(), QStringLiteral("SELECT COUNT(*) FROM attempts") + scopeCondition(scope));
    bindScope(query, attempt, sinceMs, scope);
    run(query, "count attempts");
    return query.next() ? query.value(0).toInt() : 0;
}

// Looks at every scope and keeps the latest time, because an attempt needs room in all of them at
// once. The db passed in must be this thread's connection, as countAttempts() fetches that one
// itself.
std::optional<qint64> AccountStore::fullUntil(const QSqlDatabase &db, const Attempt &attempt, qint64 sinceMs,
                                              const QList<AttemptScope> &scopes) const
{
    std::optional<qint64> until;
    for (const AttemptScope &scope : scopes) {
        const int count = countAttempts(attempt, sinceMs, scope);
        if (count < scope.limit)
            continue;
        // Room comes back when the attempt that makes the count reach the limit leaves the window.
        QSqlQuery oldest = prepared(db, QStringLiteral("SELECT at_ms FROM attempts") + scopeCondition(scope)
                                            + QStringLiteral(" ORDER BY at_ms LIMIT 1 OFFSET ?"));
        bindScope(oldest, attempt, sinceMs, scope);
        // Rows come oldest first. With a limit of 5 and 7 counted, the offset is 2: once the third
        // oldest has left, 4 remain and one more fits.
        oldest.addBindValue(qMax(0, count - scope.limit));
        run(oldest, "count attempts");
        // With atMs 100000 and sinceMs 40000 the window is 60000. A row at 45000 gives 105001,
        // when the window starts at 45001 and no longer holds it; the 1 is needed because the
        // start is inclusive. Without a row, as with a limit of 0, the attempt's own time is used.
        const qint64 leaves = (oldest.next() ? oldest.value(0).toLongLong() : attempt.atMs) + (attempt.atMs - sinceMs) + 1;
        until = qMax(until.value_or(leaves), leaves);
    }
    return until;
}

// Only looks, without a lock, so another request may take the last room right after. Where the
// limit must hold, addAttemptWithin() is the call to use.
std::optional<qint64> AccountStore::attemptsFullUntil(const Attempt &attempt, qint64 sinceMs,
                                                      const QList<AttemptScope> &scopes) const
{
    return fullUntil(connection(), attempt, sinceMs, scopes);
}

// Records without looking at any limit. It starts no transaction of its own, so it becomes part of
// the one addAttemptWithin() has open.
void AccountStore::addAttempt(const Attempt &attempt)
{
    QSqlQuery query = prepared(connection(),
                               "INSERT INTO attempts (kind, client, network, email_key, at_ms) VALUES (?, ?, ?, ?, ?)");
    query.addBindValue(attempt.kind);
    query.addBindValue(attempt.client);
    query.addBindValue(attempt.network.isEmpty() ? QStringLiteral("-") : attempt.network);
    query.addBindValue(storedKey(attempt.emailKey));
    query.addBindValue(attempt.atMs);
    run(query, "count an attempt");
}

std::optional<qint64> AccountStore::addAttemptWithin(const Attempt &attempt, qint64 sinceMs,
                                                     const QList<AttemptScope> &scopes)
{
    QSqlDatabase db = connection();
    const bool postgres = isPostgres(db);
    // SQLite: the write lock from the start, so no other writer counts in between. PostgreSQL:
    // locks of the attempts the scopes count (by network, which holds the client, or by
    // address key), held to the end of the transaction and taken in one order everywhere.
    beginWrite(db, "count an attempt");
    try {
        if (postgres) {
            QStringList locks;
            for (const AttemptScope &scope : scopes) {
                // For the kind login, a client scope and a network scope both give login/n/ with
                // the network, and a key scope gives login/k/ with the key. A client lock by
                // itself would not hold off a request from a neighbour that counts the same
                // network.
                if (scope.sameClient || scope.sameNetwork)
                    locks << attempt.kind + QStringLiteral("/n/") + attempt.network;
                else if (scope.sameKey)
                    locks << attempt.kind + QStringLiteral("/k/") + storedKey(attempt.emailKey);
                else
                    locks << attempt.kind;
            }
            // Two requests that need the same two locks would each hold one and wait for the other
            // if they took them in different orders.
            locks.sort();
            locks.removeDuplicates();
            for (const QString &name : std::as_const(locks)) {
                // The lock takes a number, so the name is hashed. Two names with the same hash
                // share a lock, which makes their requests wait for each other but lets no count
                // slip.
                QSqlQuery lock = prepared(db, "SELECT pg_advisory_xact_lock(hashtext(?))");
                lock.addBindValue(name);
                run(lock, "count an attempt");
            }
        }
        // Must come after the locks: at PostgreSQL's default isolation each statement sees what
        // was committed before it began, so this count includes the attempt of the request that
        // held the lock before.
        const std::optional<qint64> full = fullUntil(db, attempt, sinceMs, scopes);
        // A refused attempt is not recorded, so trying again while full does not push the waiting
        // time further out.
        if (!full)
            addAttempt(attempt);
        // Also needed when nothing was added, to end the transaction and let go of the locks.
        commit(db, "count an attempt");
        return full;
    } catch (...) {
        rollback(db);
        throw;
    }
}

// Goes by the exact client, not its network: attempts by its neighbours, and its own for other
// addresses, stay counted.
void AccountStore::removeAttempts(const QString &kind, const QString &client, const QString &emailKey)
{
    QSqlQuery query = prepared(connection(), "DELETE FROM attempts WHERE kind = ? AND client = ? AND email_key = ?");
    query.addBindValue(kind);
    query.addBindValue(client);
    query.addBindValue(emailKey);
    run(query, "forget attempts");
}

// Attempts at beforeMs itself stay, matching the inclusive start of the counting window. The time
// must not be later than the start of the longest window in use, or attempts that still count
// would be lost.
void AccountStore::removeAttemptsBefore(qint64 beforeMs)
{
    QSqlQuery query = prepared(connection(), "DELETE FROM attempts WHERE at_ms < ?");
    query.addBindValue(beforeMs);
    run(query, "forget old attempts");
}
