#include "server/AccountStore.h"
#include "server/PasswordHasher.h"
#include "server/SessionCookie.h"

#include "support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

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
