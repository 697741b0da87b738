// SPDX-License-Identifier: GPL-3.0-or-later
// Staying signed in for sync: the credential kept in a real keyring (GNOME Keyring on a bus of
// the test's own) or, built with QUIZMERE_TEST_NO_KEYRING, on a computer where no keyring
// answers; against the bundled server over real HTTP.
#include "core/account/CookieManager.h"
#include "core/account/SyncCredential.h"
#include "core/account/UrlUtils.h"
#include "core/account/keyring/KeyringSecretStore.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "server/SecretToken.h"
#include "server/ServerFixture.h"
#include "server/StoreStatements.h"
#include "support/PrivateKeyring.h"

#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using Kind = SecretStore::Outcome::Kind;

// Checks how a sync sign-in is kept, renewed, refused and forgotten, by driving SyncCredential
// against a real secret store and a real server. signIn() trades the password for a session and a
// credential, which goes into the store; session() later trades that credential for a new session
// and a successor. The cases look at both ends: kept() reads the entry on this computer,
// storedHashes() reads what the server holds. The store lives for the whole run, while the server
// is new for each case, so cleanup() must empty the entries in between. Which cases run depends on
// the build and on the start of their names.
const QString ada = QStringLiteral("ada@example.com");
const QString bob = QStringLiteral("bob@example.com");
const QString password = QStringLiteral("abcd1234");

// Lets a case send a credential to the exchange address itself, past SyncCredential, to learn
// whether the server still accepts it.
QByteArray exchangeBody(const QString &email, const QString &credential)
{
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"email", email.toStdString()}, {"credential", credential.toStdString()}}.dump());
}

// The server's table holds hashes, so cases compare them with SecretToken::storageKey() of the
// kept secret. The query sets no order, which is enough as long as a case expects one row at most.
QList<QByteArray> storedHashes(ServerFixture &fixture)
{
    QSqlQuery query = StoreStatements::prepared(fixture.server().store().connection(),
                                                "SELECT token_hash FROM sync_credentials");
    StoreStatements::run(query, "read the credentials");
    QList<QByteArray> hashes;
    while (query.next())
        hashes << query.value(0).toString().toLatin1();
    return hashes;
}

// A base URL where nothing listens.
QString closedPortUrl()
{
    QTcpServer probe;
    // No port is given, so the system picks a free one. Once the probe is closed, connections to
    // that port are refused at once, without waiting for a timeout.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

class TestSyncCredential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // With the keyring:
    void aSignInKeepsACredentialThatRenewsOnUse();
    void signingOutForgetsItHereAndOnTheService();
    void aPasswordChangeAsksForThePasswordAgain();
    void eachAccountHasItsOwnEntry();
    void anUnreachableServiceKeepsTheCredential();
    void aWrongPasswordSaysSo();
    void theSignInScreensCredentialIsKept();
    void twoRenewalsAtOnceBothSignIn();
    // Without one:
    void withoutAKeyringThePasswordIsAskedWithTheReason();
    // Nothing installed at all (run by the keyring variant):
    void withNoStoreInstalledThePasswordIsAsked();

private:
    // Gives an empty string for every outcome but Done. A case that must tell a missing entry from
    // a failed read asks the store itself.
    QString kept(const QString &email);

    std::unique_ptr<PrivateKeyring> m_keyring;
    // Owned here and lent to each SyncCredential as a plain pointer, so it has to outlive them.
    std::unique_ptr<KeyringSecretStore> m_store;
    std::unique_ptr<ServerFixture> m_server;
};

void TestSyncCredential::initTestCase()
{
#ifndef QUIZMERE_TEST_NO_KEYRING
    m_keyring = std::make_unique<PrivateKeyring>();
    if (!m_keyring->problem().isEmpty())
        QFAIL(qPrintable(QStringLiteral("no keyring for this test: ") + m_keyring->problem()));
#else
    // Set before the store is made below, so that it never sees the bus of the desktop the test is
    // run from.
    qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateKeyring::unreachableBus().toUtf8());
#endif
    m_store = std::make_unique<KeyringSecretStore>(std::chrono::seconds(20));
}

void TestSyncCredential::init()
{
    // A case that needs the absence of a keyring must have a name starting with "without"; all
    // others run in the keyring build. withNoStoreInstalledThePasswordIsAsked() does not match,
    // since its name goes on with "No" after "with", and so belongs to the keyring build.
    const bool forKeyring = !QByteArray(QTest::currentTestFunction()).startsWith("without");
#ifdef QUIZMERE_TEST_NO_KEYRING
    if (forKeyring)
        QSKIP("needs the keyring: see tst_synccredential_keyring");
#else
    if (!forKeyring)
        QSKIP("needs a computer without a keyring: see tst_synccredential_nokeyring");
#endif
    // The cookie manager is shared by the whole process, and a session from an earlier case means
    // nothing to the new server.
    CookieManager::instance().cookie.reset();
    m_server = std::make_unique<ServerFixture>();
    m_server->registerAccount(ada, password);
    m_server->registerAccount(bob, password);
}

void TestSyncCredential::cleanup()
{
    // Removed in the store directly. SyncCredential::forget() would also turn to the service,
    // which is not needed for a server about to go away.
    for (const QString &email : {ada, bob})
        SyncWait::wait(m_store->remove(SyncCredential::entryOf(email)));
    m_server.reset();
}

QString TestSyncCredential::kept(const QString &email)
{
    const SecretStore::Outcome outcome = SyncWait::wait(m_store->read(SyncCredential::entryOf(email)));
    return outcome.kind == Kind::Done ? outcome.secret : QString();
}

void TestSyncCredential::aSignInKeepsACredentialThatRenewsOnUse()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    const SyncAccess signedIn = SyncWait::wait(credential.signIn(ada, password));
    QCOMPARE(signedIn.state, SyncAccess::State::Ready);
    QVERIFY(signedIn.kept);
    QVERIFY(!signedIn.cookie.isEmpty());
    const QString first = kept(ada);
    QVERIFY(SecretToken::wellFormed(first.toLatin1()));
    // One row, and it belongs to the kept secret: the two ends agree after a sign-in.
    QCOMPARE(storedHashes(*m_server), QList<QByteArray>{SecretToken::storageKey(first.toLatin1())});

    // With the session cookie gone, the next sign-in has only the kept credential to go by.
    CookieManager::instance().cookie.reset();
    const SyncAccess renewed = SyncWait::wait(credential.session(ada));
    QCOMPARE(renewed.state, SyncAccess::State::Ready);
    QVERIFY(renewed.kept);
    QVERIFY(!renewed.cookie.isEmpty());
    QVERIFY(renewed.cookie != signedIn.cookie);
    const QString second = kept(ada);
    QVERIFY(SecretToken::wellFormed(second.toLatin1()));
    // The renewal stored a successor in place of the credential it used.
    QVERIFY(second != first);
    // The session serves sync; the first credential served once.
    QCOMPARE(m_server->post(QStringLiteral("/sync/pull"), R"({"after":0})", renewed.cookie).status, 200);
    // A used credential is refused when sent again. The next line makes sure that this refused
    // attempt did not end its successor too.
    QCOMPARE(m_server->post(QStringLiteral("/credential/exchange"), exchangeBody(ada, first)).status, 401);
    QCOMPARE(SyncWait::wait(credential.session(ada)).state, SyncAccess::State::Ready);
}

void TestSyncCredential::signingOutForgetsItHereAndOnTheService()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    QCOMPARE(SyncWait::wait(credential.signIn(ada, password)).state, SyncAccess::State::Ready);
    // Copied before forget() deletes the entry, to show below that even a copy is worthless
    // afterwards.
    const QString secret = kept(ada);
    QVERIFY(!secret.isEmpty());

    SyncWait::wait(credential.forget(ada));
    // Asks the store itself, because kept() would look the same if the read had failed.
    QCOMPARE(SyncWait::wait(m_store->read(SyncCredential::entryOf(ada))).kind, Kind::NotFound);
    QVERIFY(storedHashes(*m_server).isEmpty());
    QCOMPARE(m_server->post(QStringLiteral("/credential/exchange"), exchangeBody(ada, secret)).status, 401);
    const SyncAccess after = SyncWait::wait(credential.session(ada));
    QCOMPARE(after.state, SyncAccess::State::NeedsPassword);
    // NoneKept, not Ended: the entry is gone, so there was nothing the service could refuse.
    QCOMPARE(after.why, SyncAccess::Why::NoneKept);
}

void TestSyncCredential::aPasswordChangeAsksForThePasswordAgain()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    const SyncAccess signedIn = SyncWait::wait(credential.signIn(ada, password));
    const QByteArray change = QByteArray::fromStdString(
        nlohmann::ordered_json{{"email", ada.toStdString()},
                               {"token", ServerFixture::encodedToken("newpass99").toStdString()}}
            .dump());
    // Uses the session from the sign-in above; the change itself happens behind SyncCredential's
    // back.
    QCOMPARE(m_server->post(QStringLiteral("/modifypwd"), change, signedIn.cookie).status, 200);

    const SyncAccess after = SyncWait::wait(credential.session(ada));
    QCOMPARE(after.state, SyncAccess::State::NeedsPassword);
    // Here an entry was found but the service refused it, which the user is told in other words
    // than when none was kept.
    QCOMPARE(after.why, SyncAccess::Why::Ended);
    QCOMPARE(SyncCredential::whyText(after.why), S::current().sync_password_ended());
    // The refused credential is not tried again.
    QCOMPARE(SyncWait::wait(m_store->read(SyncCredential::entryOf(ada))).kind, Kind::NotFound);
    // A sign-in with the new password fills the entry again, and the session() after it needs no
    // password.
    QCOMPARE(SyncWait::wait(credential.signIn(ada, QStringLiteral("newpass99"))).state, SyncAccess::State::Ready);
    QCOMPARE(SyncWait::wait(credential.session(ada)).state, SyncAccess::State::Ready);
}

void TestSyncCredential::eachAccountHasItsOwnEntry()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    QCOMPARE(SyncWait::wait(credential.signIn(ada, password)).state, SyncAccess::State::Ready);
    const SyncAccess bobs = SyncWait::wait(credential.session(bob));
    QCOMPARE(bobs.state, SyncAccess::State::NeedsPassword);
    QCOMPARE(bobs.why, SyncAccess::Why::NoneKept);

    // Ada's credential under Bob's entry is refused by the service, and Ada's still serves her.
    const QString adas = kept(ada);
    // Written past SyncCredential, so that Bob's entry holds a well-formed credential issued to
    // somebody else.
    QCOMPARE(SyncWait::wait(m_store->write(SyncCredential::entryOf(bob), adas)).kind, Kind::Done);
    const SyncAccess taken = SyncWait::wait(credential.session(bob));
    QCOMPARE(taken.state, SyncAccess::State::NeedsPassword);
    QCOMPARE(taken.why, SyncAccess::Why::Ended);
    // The attempt under Bob's name must not use up Ada's credential, although it is the same
    // secret.
    QCOMPARE(SyncWait::wait(credential.session(ada)).state, SyncAccess::State::Ready);
}

void TestSyncCredential::anUnreachableServiceKeepsTheCredential()
{
    QCOMPARE(SyncWait::wait(SyncCredential(m_server->baseUrl(), m_store.get()).signIn(ada, password)).state,
             SyncAccess::State::Ready);
    const QString secret = kept(ada);

    // Same store and entry, only the address differs. No answer from the service is no refusal:
    // the state is Offline and the reason is in detail.
    const SyncAccess away = SyncWait::wait(SyncCredential(closedPortUrl(), m_store.get()).session(ada));
    QCOMPARE(away.state, SyncAccess::State::Offline);
    QVERIFY(!away.detail.isEmpty());
    // Unlike after a refusal, the entry stays exactly as it was, and the next check shows that it
    // still works.
    QCOMPARE(kept(ada), secret);
    QCOMPARE(SyncWait::wait(SyncCredential(m_server->baseUrl(), m_store.get()).session(ada)).state,
             SyncAccess::State::Ready);
}

void TestSyncCredential::aWrongPasswordSaysSo()
{
    const SyncAccess access =
        SyncWait::wait(SyncCredential(m_server->baseUrl(), m_store.get()).signIn(ada, QStringLiteral("wrong999")));
    QCOMPARE(access.state, SyncAccess::State::NeedsPassword);
    QCOMPARE(access.why, SyncAccess::Why::WrongPassword);
    // A failed sign-in leaves no entry behind.
    QVERIFY(kept(ada).isEmpty());
}

// The sign-in screen asks for a credential with its sign-in; the profile never holds it.
void TestSyncCredential::theSignInScreensCredentialIsKept()
{
    const UrlUtils service(m_server->baseUrl());
    const AccountOutcome outcome = SyncWait::wait(service.loginOutcome(ada, password, UrlUtils::Credential::Ask));
    QCOMPARE(outcome.failure, AccountOutcome::Failure::None);
    QVERIFY(SecretToken::wellFormed(outcome.credential.toLatin1()));
    // Searches the whole user record as JSON, so the secret would be found under whatever key it
    // had been put.
    QVERIFY(!QString::fromStdString(outcome.user.toJson().dump()).contains(outcome.credential));
    QVERIFY(SyncWait::wait(SyncCredential(m_server->baseUrl(), m_store.get()).keep(ada, outcome.credential)));
    QCOMPARE(kept(ada), outcome.credential);

    // Without the question, no credential (what older clients send).
    QVERIFY(SyncWait::wait(service.loginOutcome(ada, password)).credential.isEmpty());

    // A later sign-in's credential takes the entry's place; the service ends the one replaced.
    const AccountOutcome again = SyncWait::wait(service.loginOutcome(ada, password, UrlUtils::Credential::Ask));
    QVERIFY(SyncWait::wait(SyncCredential(m_server->baseUrl(), m_store.get()).keep(ada, again.credential)));
    QCOMPARE(kept(ada), again.credential);
    // Only the newer credential is left on the server: keep() replaced the entry, and the one it
    // held before was ended.
    QCOMPARE(storedHashes(*m_server), QList<QByteArray>{SecretToken::storageKey(again.credential.toLatin1())});
}

// The program and quizmere-cli renewing the same entry at the same moment: the one refused
// takes the other's successor, and the entry stays usable.
void TestSyncCredential::twoRenewalsAtOnceBothSignIn()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    QCOMPARE(SyncWait::wait(credential.signIn(ada, password)).state, SyncAccess::State::Ready);
    // A QCoro task starts running when it is called, so both renewals are under way before the
    // first wait. Awaiting the first before calling the second would test two renewals in a row
    // instead.
    QCoro::Task<SyncAccess> first = credential.session(ada);
    QCoro::Task<SyncAccess> second = credential.session(ada);
    QCOMPARE(SyncWait::wait(std::move(first)).state, SyncAccess::State::Ready);
    QCOMPARE(SyncWait::wait(std::move(second)).state, SyncAccess::State::Ready);
    // Whichever renewal won, one credential remains on the server, and it is the one in the entry.
    // If the two differed, the next session() would be refused.
    QCOMPARE(storedHashes(*m_server), QList<QByteArray>{SecretToken::storageKey(kept(ada).toLatin1())});
    QCOMPARE(SyncWait::wait(credential.session(ada)).state, SyncAccess::State::Ready);
}

void TestSyncCredential::withoutAKeyringThePasswordIsAskedWithTheReason()
{
    const SyncCredential credential(m_server->baseUrl(), m_store.get());
    const SecretStore::Outcome read = SyncWait::wait(m_store->read(SyncCredential::entryOf(ada)));
    // NoKeyring is an outcome of its own, apart from NotFound, so the user can be told why the
    // password is asked for.
    QCOMPARE(read.kind, Kind::NoKeyring);
    QVERIFY(!read.detail.isEmpty());

    // Signing in with the password still syncs now, and says that nothing could be kept.
    const SyncAccess signedIn = SyncWait::wait(credential.signIn(ada, password));
    QCOMPARE(signedIn.state, SyncAccess::State::Ready);
    QVERIFY(!signedIn.cookie.isEmpty());
    // Ready and not kept together: the session is good for this sync, but the next one has to ask
    // again.
    QVERIFY(!signedIn.kept);

    const SyncAccess later = SyncWait::wait(credential.session(ada));
    QCOMPARE(later.state, SyncAccess::State::NeedsPassword);
    QCOMPARE(later.why, SyncAccess::Why::NoKeyring);
    QCOMPARE(SyncCredential::whyText(later.why), S::current().sync_password_no_keyring());
    // Nothing to compare: with no keyring to delete from, forgetting still has to come to an end.
    SyncWait::wait(credential.forget(ada));
}

void TestSyncCredential::withNoStoreInstalledThePasswordIsAsked()
{
    // A null store is allowed and gives the same reason as a keyring that does not answer. Signing
    // in with the password works all the same, only without anything kept.
    const SyncCredential credential(m_server->baseUrl(), nullptr);
    const SyncAccess access = SyncWait::wait(credential.session(ada));
    QCOMPARE(access.state, SyncAccess::State::NeedsPassword);
    QCOMPARE(access.why, SyncAccess::Why::NoKeyring);
    const SyncAccess signedIn = SyncWait::wait(credential.signIn(ada, password));
    QCOMPARE(signedIn.state, SyncAccess::State::Ready);
    QVERIFY(!signedIn.kept);
}

QTEST_GUILESS_MAIN(TestSyncCredential)
#include "tst_synccredential.moc"
