// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/AccountStore.h"
#include "server/PasswordHasher.h"
#include "server/SessionCookie.h"

#include "support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

DatabaseSettings sqliteIn(const TestEnvironment &environment)
{
    DatabaseSettings settings;
    settings.name = environment.path(QStringLiteral("accounts.sqlite"));
    return settings;
}

AccountStore::Account account(const QString &email, const QString &hash = QStringLiteral("scrypt$x"))
{
    AccountStore::Account result;
    result.email = email;
    result.name = QStringLiteral("Name");
    result.passwordHash = hash;
    result.createtime = QStringLiteral("2026-01-02 03:04:05.000");
    return result;
}

} // namespace

class TestAccountStore : public QObject
{
    Q_OBJECT

private slots:
    void accountsAreFoundWithoutRegardToLetterCase();
    void addressesAreStoredLiterally();
    void accountsSurviveReopening();
    void sessionsExpireAfterSevenDays();
    void otherSessionsEnd();
    void unknownDriverIsReported();
    void firstLayoutIsBroughtUpToDate();
    void newerLayoutIsRefused();
    void eachThreadHasItsOwnConnection();
    void hasherVerifies_data();
    void hasherVerifies();
    void hashesAreSalted();
};

void TestAccountStore::accountsAreFoundWithoutRegardToLetterCase()
{
    TestEnvironment environment;
    AccountStore store(sqliteIn(environment));
    store.open();
    QVERIFY(store.create(account(QStringLiteral("Ada@Example.com"))));
    QVERIFY(!store.create(account(QStringLiteral("ada@example.COM"))));
    const auto found = store.find(QStringLiteral("ADA@example.com"));
    QVERIFY(found);
    QCOMPARE(found->email, QStringLiteral("Ada@Example.com"));
    QCOMPARE(found->createtime, QStringLiteral("2026-01-02 03:04:05.000"));
    QVERIFY(!store.find(QStringLiteral("bob@example.com")));
}

void TestAccountStore::addressesAreStoredLiterally()
{
    TestEnvironment environment;
    AccountStore store(sqliteIn(environment));
    store.open();
    const QString hostile = QStringLiteral("x'); DROP TABLE accounts; --");
    QVERIFY(store.create(account(hostile)));
    QVERIFY(store.exists(hostile));
    QVERIFY(store.create(account(QStringLiteral("ada@example.com"))));
    QVERIFY(store.exists(QStringLiteral("ada@example.com")));
}

void TestAccountStore::accountsSurviveReopening()
{
    TestEnvironment environment;
    {
        AccountStore store(sqliteIn(environment));
        store.open();
        QVERIFY(store.create(account(QStringLiteral("ada@example.com"))));
        store.setPasswordHash(QStringLiteral("ada@example.com"), QStringLiteral("scrypt$new"));
    }
    AccountStore again(sqliteIn(environment));
    again.open();
    QCOMPARE(again.find(QStringLiteral("ada@example.com"))->passwordHash, QStringLiteral("scrypt$new"));
}

void TestAccountStore::sessionsExpireAfterSevenDays()
{
    TestEnvironment environment;
    AccountStore store(sqliteIn(environment));
    store.open();
    const qint64 now = 1'800'000'000;
    const QByteArray key = SessionCookie::storageKey(SessionCookie::newId());
    store.addSession(key, QStringLiteral("Ada@example.com"), now + SessionCookie::lifetimeSeconds);
    QCOMPARE(store.sessionEmail(key, now), QStringLiteral("ada@example.com"));
    QVERIFY(store.sessionEmail(key, now + SessionCookie::lifetimeSeconds - 1));
    QVERIFY(!store.sessionEmail(key, now + SessionCookie::lifetimeSeconds));
    store.removeExpiredSessions(now + SessionCookie::lifetimeSeconds);
    QVERIFY(!store.sessionEmail(key, now));
}

void TestAccountStore::otherSessionsEnd()
{
    TestEnvironment environment;
    AccountStore store(sqliteIn(environment));
    store.open();
    const qint64 until = 4'000'000'000;
    const QByteArray kept = SessionCookie::storageKey("a");
    const QByteArray ended = SessionCookie::storageKey("b");
    const QByteArray otherAccount = SessionCookie::storageKey("c");
    store.addSession(kept, QStringLiteral("ada@example.com"), until);
    store.addSession(ended, QStringLiteral("ada@example.com"), until);
    store.addSession(otherAccount, QStringLiteral("bob@example.com"), until);
    store.removeOtherSessions(QStringLiteral("ADA@example.com"), kept);
    QVERIFY(store.sessionEmail(kept, 0));
    QVERIFY(!store.sessionEmail(ended, 0));
    QVERIFY(store.sessionEmail(otherAccount, 0));
}

void TestAccountStore::unknownDriverIsReported()
{
    TestEnvironment environment;
    DatabaseSettings settings = sqliteIn(environment);
    settings.driver = QStringLiteral("QNOSUCHDRIVER");
    AccountStore store(settings);
    QVERIFY_THROWS_EXCEPTION(AccountStore::Error, store.open());
}

// A database written before the version table existed keeps its accounts and gains the rest.
void TestAccountStore::firstLayoutIsBroughtUpToDate()
{
    TestEnvironment environment;
    const QString path = environment.path(QStringLiteral("accounts.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first-layout"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE accounts (email_key VARCHAR(320) PRIMARY KEY, email VARCHAR(320) NOT NULL,"
                           " name VARCHAR(200) NOT NULL, password_hash VARCHAR(200) NOT NULL,"
                           " createtime VARCHAR(40) NOT NULL, total_exmas BIGINT NOT NULL DEFAULT 0)"));
        QVERIFY(query.exec("CREATE TABLE sessions (id_hash VARCHAR(64) PRIMARY KEY, email_key VARCHAR(320) NOT NULL,"
                           " expires_at BIGINT NOT NULL)"));
        QVERIFY(query.exec("INSERT INTO accounts VALUES ('ada@example.com', 'Ada@example.com', 'Ada', 'scrypt$x',"
                           " '2026-01-02 03:04:05.000', 3)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first-layout"));

    AccountStore store(sqliteIn(environment));
    store.open();
    QCOMPARE(store.storedSchemaVersion(), AccountStore::schemaVersion);
    const auto ada = store.find(QStringLiteral("ada@example.com"));
    QVERIFY(ada);
    QCOMPARE(ada->total_exmas, 3);
    const AccountStore::Attempt attempt{QStringLiteral("login"), QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.0/24"),
                                        QStringLiteral("ada@example.com"), 1000};
    store.addAttempt(attempt);
    QCOMPARE(store.countAttempts(attempt, 0, {.sameNetwork = true}), 1);
    // Sessions are kept in the order they were made.
    store.addSession("first", QStringLiteral("ada@example.com"), 2000000000, 1);
    store.addSession("second", QStringLiteral("ada@example.com"), 2000000000, 1);
    QCOMPARE(store.sessionCount(QStringLiteral("ada@example.com")), 1);
    QVERIFY(store.sessionEmail("second", 0));
}

void TestAccountStore::newerLayoutIsRefused()
{
    TestEnvironment environment;
    {
        AccountStore store(sqliteIn(environment));
        store.open();
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer-layout"));
        db.setDatabaseName(environment.path(QStringLiteral("accounts.sqlite")));
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(AccountStore::schemaVersion + 1)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer-layout"));
    AccountStore store(sqliteIn(environment));
    QVERIFY_THROWS_EXCEPTION(AccountStore::Error, store.open());
}

// Qt SQL connections may not cross threads: a store used from several sees the same data.
void TestAccountStore::eachThreadHasItsOwnConnection()
{
    TestEnvironment environment;
    AccountStore store(sqliteIn(environment));
    store.open();
    QVERIFY(store.create(account(QStringLiteral("main@example.com"))));
    std::atomic<int> created{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, &created, t] {
            for (int i = 0; i < 5; ++i) {
                if (store.create(account(QStringLiteral("t%1-%2@example.com").arg(t).arg(i)))
                    && store.exists(QStringLiteral("main@example.com")))
                    ++created;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    QCOMPARE(created.load(), 20);
    QVERIFY(store.exists(QStringLiteral("t3-4@example.com")));
}

void TestAccountStore::hasherVerifies_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("matches");
    const PasswordHasher hasher;
    const QString hash = hasher.hash(QStringLiteral("abcd1234"));
    QTest::newRow("right") << hash << "abcd1234" << true;
    QTest::newRow("wrong") << hash << "abcd1235" << false;
    QTest::newRow("empty") << hash << "" << false;
    QTest::newRow("not a hash") << "abcd1234" << "abcd1234" << false;
    QTest::newRow("cost too high") << QString(hash).replace(QStringLiteral("scrypt$14$"), QStringLiteral("scrypt$40$"))
                                   << "abcd1234" << false;
    QTest::newRow("cut short") << hash.left(hash.size() - 8) << "abcd1234" << false;
}

void TestAccountStore::hasherVerifies()
{
    QFETCH(QString, stored);
    QFETCH(QString, given);
    QFETCH(bool, matches);
    QCOMPARE(PasswordHasher().verify(given, stored), matches);
}

void TestAccountStore::hashesAreSalted()
{
    const PasswordHasher hasher;
    const QString first = hasher.hash(QStringLiteral("abcd1234"));
    const QString second = hasher.hash(QStringLiteral("abcd1234"));
    QVERIFY(first != second);
    QVERIFY(!first.contains(QStringLiteral("abcd1234")));
    QVERIFY(first.startsWith(QStringLiteral("scrypt$14$8$1$")));
}

QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
