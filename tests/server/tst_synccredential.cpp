// SPDX-License-Identifier: GPL-3.0-or-later
// The renewable credential a computer keeps for sync: issued at sign-in, exchanged for a
// session and renewed on each use, ended by sign-out and by a password change.
#include "PostgresInstance.h"
#include "ServerFixture.h"

#include "server/SecretToken.h"
#include "server/StoreStatements.h"

#include <QSqlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Each case below starts a ServerFixture of its own and signs these accounts up afresh, so the
// cases share no rows and can run in any order or alone. Two accounts are needed to show that a
// credential and its ending stay within one of them.
const QString ada = QStringLiteral("ada@example.com");
const QString bob = QStringLiteral("bob@example.com");
const QString password = QStringLiteral("abcd1234");

QByteArray jsonBody(const Json &object)
{
    return QByteArray::fromStdString(object.dump());
}

Json parsed(const ServerFixture::Answer &answer)
{
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
    // throw; is_object() is false for it, which credentialOf relies on.
    return Json::parse(answer.body.toStdString(), nullptr, false);
}

QByteArray credentialOf(const ServerFixture::Answer &answer)
{
    const Json user = parsed(answer);
    // An empty result stands for every answer without a credential: a status other than 200, a
    // body that is no object, or an object without the key. The status is tested first, so a
    // refusal never yields a credential, whatever its body holds.
    if (answer.status != 200 || !user.is_object() || !user.contains("credential"))
        return {};
    return QByteArray::fromStdString(user["credential"].get<std::string>());
}

QByteArray loginKeeping(const QString &email)
{
    // In a sign-in "credential" is the boolean that asks for one; in the answer, and in the body
    // of an exchange, the same key holds the credential's text.
    return jsonBody({{"email", email.toStdString()},
                     {"token", ServerFixture::encodedToken(password).toStdString()},
                     {"credential", true}});
}

ServerFixture::Answer exchange(ServerFixture &fixture, const QString &email, const QByteArray &credential)
{
    // No cookie goes along: the address and the credential alone have to earn the session.
    return fixture.post(QStringLiteral("/credential/exchange"),
                        jsonBody({{"email", email.toStdString()}, {"credential", credential.toStdString()}}));
}

// Signs the account up and gives a credential issued at sign-in.
QByteArray issued(ServerFixture &fixture, const QString &email)
{
    // Signing up leaves no row in sync_credentials, so for a new account the sign-in below makes
    // the first and only one.
    fixture.registerAccount(email, password);
    return credentialOf(fixture.post(QStringLiteral("/login"), loginKeeping(email)));
}

QList<QByteArray> storedHashes(ServerFixture &fixture)
{
    // Reads the table through the running server's own store, past its HTTP interface, so a case
    // can tell a deleted row from one that is merely refused. The rows come in order of their
    // hashes, which says nothing about their age.
    QSqlQuery query = StoreStatements::prepared(fixture.server().store().connection(),
                                                "SELECT token_hash FROM sync_credentials ORDER BY token_hash");
    StoreStatements::run(query, "read the credentials");
    QList<QByteArray> hashes;
    while (query.next())
        hashes << query.value(0).toString().toLatin1();
    return hashes;
}

} // namespace

// Qt Test runs the private slots one after another, initTestCase first. The class holds no data;
// what a case needs lives in its local fixture and ends with it.
class TestSyncCredential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aSignInIssuesOneOnlyWhenAsked();
    void anExchangeGivesASessionAndRenewsTheCredential();
    void onlyHashesAreStored();
    void anotherAccountsCredentialIsRefused();
    void revokingEndsIt();
    void aPasswordChangeEndsEveryCredential();
    void malformedExchangesAreRefused_data();
    void malformedExchangesAreRefused();
    void twoUsesAtOnceRenewOnce();
    void credentialsPerAccountAreBounded();
};

void TestSyncCredential::initTestCase()
{
    // The same cases on PostgreSQL, as the test's second ctest entry runs them.
    if (qEnvironmentVariableIsSet("QUIZMERE_TEST_POSTGRES") && !ServerFixture::usePostgres())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL for this test: ") + PostgresInstance::unavailableReason()));
}

// Older clients send no "credential" and get the user object they always got.
void TestSyncCredential::aSignInIssuesOneOnlyWhenAsked()
{
    ServerFixture fixture;
    fixture.registerAccount(ada, password);
    const auto plain = fixture.post(QStringLiteral("/login"), ServerFixture::loginBody(ada, password));
    QCOMPARE(plain.status, 200);
    QVERIFY(!parsed(plain).contains("credential"));
    // Checked in the table as well as in the answer: a credential made but not handed out would
    // otherwise go unnoticed.
    QVERIFY(storedHashes(fixture).isEmpty());

    const auto keeping = fixture.post(QStringLiteral("/login"), loginKeeping(ada));
    QCOMPARE(keeping.status, 200);
    QVERIFY(!keeping.setCookie.isEmpty());
    QCOMPARE(parsed(keeping)["email"], ada.toStdString());
    QVERIFY(SecretToken::wellFormed(credentialOf(keeping)));

    // A wrong password issues nothing.
    const auto wrong = fixture.post(QStringLiteral("/login"),
                                    jsonBody({{"email", ada.toStdString()},
                                              {"token", ServerFixture::encodedToken("wrong999").toStdString()},
                                              {"credential", true}}));
    QCOMPARE(wrong.status, 401);
    // The one row is from the sign-in that asked for a credential; the failed attempt neither
    // added a row nor took that one away.
    QCOMPARE(storedHashes(fixture).size(), 1);

    // A registration may ask for one too.
    const auto registered = fixture.post(QStringLiteral("/register"),
                                         jsonBody({{"email", bob.toStdString()},
                                                   {"name", "Bob"},
                                                   {"token", ServerFixture::plainToken(password).toStdString()},
                                                   {"credential", true}}));
    QCOMPARE(registered.status, 200);
    // Exchanged rather than only looked at, which shows that a credential from a registration is
    // stored for the new account just as one from a sign-in is.
    QCOMPARE(exchange(fixture, bob, credentialOf(registered)).status, 200);
}

void TestSyncCredential::anExchangeGivesASessionAndRenewsTheCredential()
{
    ServerFixture fixture;
    const QByteArray first = issued(fixture, ada);
    QVERIFY(!first.isEmpty());

    const auto answer = exchange(fixture, ada, first);
    QCOMPARE(answer.status, 200);
    QCOMPARE(parsed(answer)["login"], ada.toStdString());
    const QByteArray second = credentialOf(answer);
    QVERIFY(SecretToken::wellFormed(second));
    // An exchange must hand out a new secret; giving the old one back would pass the check of its
    // form above.
    QVERIFY(second != first);

    // The session lets the account in.
    const auto pulled = fixture.post(QStringLiteral("/sync/pull"), R"({"after":0})", answer.setCookie);
    QCOMPARE(pulled.status, 200);

    // Used once: the old one is refused, its successor works.
    QCOMPARE(exchange(fixture, ada, first).status, 401);
    // The refused reuse of the first credential must not end its successor, so this exchange comes
    // after that refusal.
    const auto again = exchange(fixture, ada, second);
    QCOMPARE(again.status, 200);
    QVERIFY(!credentialOf(again).isEmpty());
    // Three credentials have been handed out by now, one at sign-in and two by exchanges, yet one
    // row is left: a renewal replaces the row and does not add to it.
    QCOMPARE(storedHashes(fixture).size(), 1);
    // Never in the log.
    for (const QString &line : fixture.logLines())
        QVERIFY2(!line.contains(QString::fromLatin1(first)) && !line.contains(QString::fromLatin1(second)), qPrintable(line));
}

void TestSyncCredential::onlyHashesAreStored()
{
    ServerFixture fixture;
    const QByteArray credential = issued(fixture, ada);
    const QList<QByteArray> hashes = storedHashes(fixture);
    // Comparing whole lists checks two things at once: there is exactly one row, and its key is
    // what storageKey gives for the credential handed out. The key must come out the same each
    // time for the same credential, or the comparison could not hold.
    QCOMPARE(hashes, QList<QByteArray>{SecretToken::storageKey(credential)});

    QSqlQuery everything = StoreStatements::prepared(fixture.server().store().connection(),
                                                     "SELECT token_hash, email_key, expires_at, created_us"
                                                     " FROM sync_credentials");
    StoreStatements::run(everything, "read the credentials");
    QVERIFY(everything.next());
    // The bound is the number of columns selected above; a column added to the query needs a
    // higher one to be searched too.
    for (int column = 0; column < 4; ++column)
        QVERIFY(!everything.value(column).toString().contains(QString::fromLatin1(credential)));
}

void TestSyncCredential::anotherAccountsCredentialIsRefused()
{
    ServerFixture fixture;
    const QByteArray adas = issued(fixture, ada);
    const QByteArray bobs = issued(fixture, bob);
    // Ada's valid credential with Bob's address: the server has to match the pair, not just find
    // the credential.
    const auto taken = exchange(fixture, bob, adas);
    QCOMPARE(taken.status, 401);
    QVERIFY(taken.setCookie.isEmpty());
    // Not spent by the refusal: Ada's computer still signs in with it.
    QCOMPARE(exchange(fixture, ada, adas).status, 200);
    // Bob's own credential also outlives the failed attempt made under his address.
    QCOMPARE(exchange(fixture, bob, bobs).status, 200);
}

void TestSyncCredential::revokingEndsIt()
{
    ServerFixture fixture;
    const QByteArray credential = issued(fixture, ada);
    // Only the credential is sent, with neither address nor cookie, so a computer can end it
    // without a live session.
    const QByteArray body = jsonBody({{"credential", credential.toStdString()}});
    const auto revoked = fixture.post(QStringLiteral("/credential/revoke"), body);
    QCOMPARE(revoked.status, 200);
    QCOMPARE(revoked.body, QByteArray("true"));
    QCOMPARE(exchange(fixture, ada, credential).status, 401);
    // The row itself is gone; a credential merely marked as ended would still be listed here.
    QVERIFY(storedHashes(fixture).isEmpty());
    // Again, or one that never was: the same answer.
    QCOMPARE(fixture.post(QStringLiteral("/credential/revoke"), body).status, 200);
}

void TestSyncCredential::aPasswordChangeEndsEveryCredential()
{
    ServerFixture fixture;
    // The session cookie from the registration is kept, since the password change below is made
    // under it.
    const QByteArray cookie = fixture.registerAccount(ada, password);
    const QByteArray laptop = credentialOf(fixture.post(QStringLiteral("/login"), loginKeeping(ada)));
    // A second sign-in adds a credential beside the first, unlike an exchange, so each computer
    // has its own and the change has two to end.
    const QByteArray desktop = credentialOf(fixture.post(QStringLiteral("/login"), loginKeeping(ada)));
    const QByteArray bobs = issued(fixture, bob);
    const QByteArray change =
        jsonBody({{"email", ada.toStdString()}, {"token", ServerFixture::encodedToken("newpass99").toStdString()}});
    QCOMPARE(fixture.post(QStringLiteral("/modifypwd"), change, cookie).status, 200);
    QCOMPARE(exchange(fixture, ada, laptop).status, 401);
    QCOMPARE(exchange(fixture, ada, desktop).status, 401);
    // The change is bounded to one account: ending every row in the table would pass the two
    // checks before this one and fail here.
    QCOMPARE(exchange(fixture, bob, bobs).status, 200);
}

// Qt Test calls this function first, by its _data suffix, and then runs the case below once for
// each row. The column names must match those given to QFETCH.
void TestSyncCredential::malformedExchangesAreRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // The statuses draw a line: 400 when the body is not JSON or lacks either field as a string,
    // 401 when both are there but the credential opens nothing. So the number 7 gives 400 and the
    // string "abc" gives 401.
    QTest::newRow("not JSON") << QByteArray("credential") << 400;
    QTest::newRow("no address") << QByteArray(R"({"credential":"x"})") << 400;
    QTest::newRow("no credential") << QByteArray(R"({"email":"ada@example.com"})") << 400;
    QTest::newRow("a number") << QByteArray(R"({"email":"ada@example.com","credential":7})") << 400;
    QTest::newRow("not of the form") << QByteArray(R"({"email":"ada@example.com","credential":"abc"})") << 401;
    QTest::newRow("well formed, never issued")
        << jsonBody({{"email", "ada@example.com"}, {"credential", SecretToken::fresh().toStdString()}}) << 401;
}

void TestSyncCredential::malformedExchangesAreRefused()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    ServerFixture fixture;
    // The account exists in every row, so a 401 comes from the credential and not from an unknown
    // address.
    fixture.registerAccount(ada, password);
    QCOMPARE(fixture.post(QStringLiteral("/credential/exchange"), body).status, status);
}

// Two computers (or a copied keyring) using one credential at the same moment: one renewal.
void TestSyncCredential::twoUsesAtOnceRenewOnce()
{
    ServerFixture fixture;
    const QByteArray credential = issued(fixture, ada);
    const QByteArray body = jsonBody({{"email", ada.toStdString()}, {"credential", credential.toStdString()}});
    QList<QByteArray> requests;
    // The requests are built in full beforehand, so that nothing but the sending is left when they
    // go out together.
    for (int i = 0; i < 6; ++i)
        requests << ServerFixture::postRequest("/credential/exchange", body);
    const QList<int> statuses = fixture.rawAtOnce(requests);
    QCOMPARE(statuses.count(200), 1);
    // One 200 and five 401 account for all six requests, so none ended in a server error. Were the
    // lookup and the replacement separable, two requests could both find the old row and both
    // succeed.
    QCOMPARE(statuses.count(401), 5);
    // The row left is the winner's successor: the losers neither stored one of their own nor
    // removed it.
    QCOMPARE(storedHashes(fixture).size(), 1);
}

void TestSyncCredential::credentialsPerAccountAreBounded()
{
    ServerFixture fixture;
    const QByteArray oldest = issued(fixture, ada);
    QByteArray newest;
    // With the credential from issued() this makes 21 for one account, one more than the 20
    // expected to remain.
    for (int i = 0; i < 20; ++i)
        newest = credentialOf(fixture.post(QStringLiteral("/login"), loginKeeping(ada)));
    QCOMPARE(storedHashes(fixture).size(), 20);
    // The one dropped has to be the oldest; the exchange after this shows that the newest was
    // kept. Refusing the 21st sign-in, or dropping any other row, would fail one of the two.
    QCOMPARE(exchange(fixture, ada, oldest).status, 401);
    QCOMPARE(exchange(fixture, ada, newest).status, 200);
}

// Supplies main() with a QCoreApplication, so the test needs no display. The .moc include after it
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSyncCredential)
#include "tst_synccredential.moc"
