// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AccountSession.h"
#include "core/app/AppPaths.h"
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {

// The LL suffix makes the product 64-bit: an hour is 3,600,000,000 microseconds, more than a
// 32-bit int holds.
constexpr qint64 hourMicros = 3600LL * 1000 * 1000;

// A fixed sign-in moment, so every age in these tests is computed from it and none depends on the
// clock.
const Timestamp signedInAt = Timestamp::fromMicrosSinceEpoch(1781512200000000);

// The user handed to signIn. lastLogin is left unset here, so a value found there later must come
// from signIn's second argument.
User answered()
{
    User user;
    user.email = QStringLiteral("ada@example.com");
    user.login = QStringLiteral("ada@example.com");
    user.name = QStringLiteral("ada");
    user.token = QStringLiteral("token");
    user.total_exmas = 3;
    return user;
}

// The profile as the next start of the program reads it.
User storedProfile()
{
    // init replaces Global::user with what was stored, so a test must check or copy the in-memory
    // user before it calls this.
    Global::init();
    return Global::user;
}

} // namespace

// The sign-in on this machine: signing in, renewing at each start and signing out, each stored.
class TestAccountSession : public QObject
{
    Q_OBJECT

private slots:
    void signInStoresTheProfile()
    {
        TestEnvironment env;
        Global::init();
        AccountSession::signIn(answered(), signedInAt);
        QCOMPARE(Global::user.login, answered().login);
        QCOMPARE(Global::user.lastLogin, std::optional<Timestamp>(signedInAt));
        const User stored = storedProfile();
        QCOMPARE(stored.login, answered().login);
        QCOMPARE(stored.name, answered().name);
        QCOMPARE(stored.total_exmas, 3);
        QCOMPARE(stored.lastLogin, std::optional<Timestamp>(signedInAt));
        QVERIFY(!stored.token); // never stored
    }

    void renew_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("hoursLater");
        QTest::addColumn<bool>("active");
        QTest::newRow("an hour later") << true << qint64(1) << true;
        QTest::newRow("a week less an hour later") << true << qint64(167) << true;
        QTest::newRow("more than a week later") << true << qint64(169) << false;
        QTest::newRow("never signed in") << false << qint64(1) << false;
    }

    // An active login counts from the renewal on; a lapsed one is left as it was.
    void renew()
    {
        // With 167 hours the age is 601,200,000,000 microseconds, just under the 604,800,000,000
        // of a week, so renew returns true and lastLogin moves to now. With 169 hours it returns
        // false and lastLogin stays at signedInAt.
        QFETCH(bool, signedIn);
        QFETCH(qint64, hoursLater);
        QFETCH(bool, active);
        TestEnvironment env;
        Global::init();
        if (signedIn)
            AccountSession::signIn(answered(), signedInAt);
        // Copied before renew, because a refused renewal is checked against this earlier
        // lastLogin, which is empty if nobody signed in.
        const User before = Global::user;
        const Timestamp now = signedInAt.addMicros(hoursLater * hourMicros);
        QCOMPARE(AccountSession::renew(now), active);
        QCOMPARE(LoginSessionPolicy::isActive(Global::user, now), active);
        const std::optional<Timestamp> lastLogin = active ? std::optional<Timestamp>(now) : before.lastLogin;
        QCOMPARE(Global::user.lastLogin, lastLogin);
        QCOMPARE(storedProfile().lastLogin, lastLogin);
    }

    void signOutForgetsTheLogin()
    {
        TestEnvironment env;
        Global::init();
        AccountSession::signIn(answered(), signedInAt);
        AccountSession::signOut();
        QVERIFY(!Global::user.isLoggedIn());
        QVERIFY(!Global::user.lastLogin);
        QVERIFY(!storedProfile().isLoggedIn());
        // At signedInAt the login would have an age of zero, so only the missing login can make
        // the renewal fail.
        QVERIFY(!AccountSession::renew(signedInAt));
    }
};

// The guiless main needs no display. The moc include below it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAccountSession)
#include "tst_accountsession.moc"
