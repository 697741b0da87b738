// SPDX-License-Identifier: GPL-3.0-or-later
// The program's account for automatic sync: a refused session is renewed from the credential
// kept in a keyring on the test's own bus, without the password; without one, the reason.
#include "core/account/CookieManager.h"
#include "core/account/SyncCredential.h"
#include "core/account/keyring/KeyringSecretStore.h"
#include "core/app/AccountSession.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/common/Timestamp.h"
#include "core/l10n/S.h"
#include "core/sync/KeyringAccountSource.h"
#include "core/sync/SyncScheduler.h"
#include "server/ServerFixture.h"
#include "support/PrivateKeyring.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

const QString ada = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");

// With an hour between periodic syncs none falls within a test, so the syncs that are counted come
// from the start or from one of the short waits.
SyncScheduler::Options quickOptions()
{
    return {.computer = QStringLiteral("computer A"),
            .schedule = {.afterSave = 10ms, .every = 1h, .firstRetry = 20ms, .longestRetry = 80ms}};
}

// Counts the syncs since the spy was made, not since the last call: asking for 2 after 1 was seen
// waits for one more. The 10 seconds apply to each wait, so the limit starts afresh with every
// signal.
bool finishes(QSignalSpy &finished, int syncs)
{
    while (finished.size() < syncs) {
        if (!finished.wait(10000))
            return false;
    }
    return true;
}

} // namespace

// One keyring and one store serve all the tests, while the server and the data directory are new
// for each. The signed-in user, the cookie and the keyring entry belong to the process or the
// keyring, so cleanup() has to clear them.
class TestKeyringAccountSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aRefusedSessionIsRenewedFromTheKeyring();
    void withoutAKeptCredentialThePasswordIsNeeded();
    void signingOutForgetsTheKeptCredential();

private:
    void signInAs(const QString &email);
    QString kept();

    // Members are destroyed in reverse order, so the store goes before the keyring it talks to.
    std::unique_ptr<PrivateKeyring> m_keyring;
    std::unique_ptr<KeyringSecretStore> m_store;
    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<TestEnvironment> m_environment;
};

void TestKeyringAccountSource::initTestCase()
{
    m_keyring = std::make_unique<PrivateKeyring>();
    // QFAIL returns from here and Qt Test then runs no test function, so none of them meets the
    // null m_store.
    if (!m_keyring->problem().isEmpty())
        QFAIL(qPrintable(QStringLiteral("no keyring for this test: ") + m_keyring->problem()));
    m_store = std::make_unique<KeyringSecretStore>(20s);
    // Only a bare pointer is handed over: m_store stays the owner and has to live as long as the
    // tests use the store.
    SecretStore::install(m_store.get());
}

void TestKeyringAccountSource::init()
{
    m_server = std::make_unique<ServerFixture>();
    m_environment = std::make_unique<TestEnvironment>();
    m_environment->setVariable("QUIZMERE_ACCOUNT_URL", m_server->baseUrl());
    m_environment->setVariable("QUIZMERE_DATA_DIR", m_environment->path(QStringLiteral("A")));
    AppSettings::reload();
    TestEnvironment::resetProcessState();
    m_server->registerAccount(ada, password);
}

void TestKeyringAccountSource::cleanup()
{
    // The keyring outlives the test. An entry left behind would give the test without a kept
    // credential something to renew from.
    SyncWait::wait(m_store->remove(SyncCredential::entryOf(ada)));
    Global::user = User();
    CookieManager::instance().cookie.reset();
    m_environment.reset();
    AppSettings::reload();
    m_server.reset();
}

// The program's state after a sign-in on the sign-in screen.
void TestKeyringAccountSource::signInAs(const QString &email)
{
    // Starts from an empty User so that nothing of an earlier one stays. The cookie is not
    // touched: each test sets the state of the session itself.
    Global::user = User();
    Global::user.email = email;
    Global::user.login = email;
    Global::user.lastLogin = Timestamp::now();
}

// An entry that is missing and a read that failed both give an empty string, so an empty result
// alone does not tell which it was.
QString TestKeyringAccountSource::kept()
{
    const SecretStore::Outcome outcome = SyncWait::wait(m_store->read(SyncCredential::entryOf(ada)));
    return outcome.kind == SecretStore::Outcome::Kind::Done ? outcome.secret : QString();
}

void TestKeyringAccountSource::aRefusedSessionIsRenewedFromTheKeyring()
{
    // Signing in with the password puts the credential into the keyring; the renewal further down
    // has nothing else to work from.
    QCOMPARE(SyncWait::wait(SyncCredential().signIn(ada, password)).state, SyncAccess::State::Ready);
    signInAs(ada);
    const QString first = kept();
    // The session the program holds has ended on the service.
    CookieManager::instance().cookie = QStringLiteral("qm_session=%1").arg(QString(43, QLatin1Char('A')));

    KeyringAccountSource source;
    SyncScheduler scheduler(source, quickOptions());
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    // Two syncs: the one refused with the ended session, and the one that follows the renewal.
    QVERIFY(finishes(finished, 2));
    QCOMPARE(scheduler.status().state, SyncState::UpToDate);
    QVERIFY(!source.needsPassword());
    // Renewed: the keyring holds the successor, and the program's session is the new one.
    QVERIFY(!kept().isEmpty());
    QVERIFY(kept() != first);
    // Asks the server directly, past the scheduler, whether the cookie the program now holds is
    // accepted.
    QCOMPARE(m_server->post(QStringLiteral("/sync/pull"), R"({"after":0})",
                            CookieManager::instance().cookie.value_or(QString()).toUtf8())
                 .status,
             200);
}

void TestKeyringAccountSource::withoutAKeptCredentialThePasswordIsNeeded()
{
    signInAs(ada);
    // A user is set but SyncCredential::signIn() was not called, so there is neither a session nor
    // an entry in the keyring.
    CookieManager::instance().cookie.reset();
    KeyringAccountSource source;
    SyncScheduler scheduler(source, quickOptions());
    QSignalSpy finished(&scheduler, &SyncScheduler::syncFinished);
    scheduler.start();
    QVERIFY(finishes(finished, 1));
    QCOMPARE(scheduler.status().state, SyncState::SignedOut);
    QVERIFY(source.needsPassword());
    QCOMPARE(scheduler.status().reason, S::current().sync_password_none_kept());
}

// The member centre's Logout: the keyring entry goes at once, the service ends the credential.
void TestKeyringAccountSource::signingOutForgetsTheKeptCredential()
{
    QCOMPARE(SyncWait::wait(SyncCredential().signIn(ada, password)).state, SyncAccess::State::Ready);
    signInAs(ada);
    // Read before signing out, since afterwards the keyring no longer gives the secret that the
    // server is to be asked about.
    const QString secret = kept();
    QVERIFY(!secret.isEmpty());
    AccountSession::signOut();
    // signOut() hands back nothing to wait on, so this check and the next one poll while the event
    // loop turns.
    QTRY_VERIFY(kept().isEmpty());
    const QByteArray exchange = QByteArray("{\"email\":\"") + ada.toUtf8() + "\",\"credential\":\"" + secret.toUtf8() + "\"}";
    QTRY_COMPARE(m_server->post(QStringLiteral("/credential/exchange"), exchange).status, 401);
    // The temporary source lives to the end of the full expression and wait() returns within it,
    // so the task does not outlive its source.
    QVERIFY(!SyncWait::wait(KeyringAccountSource().account()).has_value());
}

QTEST_GUILESS_MAIN(TestKeyringAccountSource)
#include "tst_keyringaccountsource.moc"
