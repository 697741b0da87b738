// SPDX-License-Identifier: GPL-3.0-or-later
// The account client against the bundled server, in-process on a free loopback port.
#include "../../server/ServerFixture.h"

#include "core/account/CookieManager.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "server/DemoData.h"

#include <QtTest>

namespace {

// Takes the account client through whole sessions: registering, logging in, changing a password
// and starting again. Each test builds its own server fixture first, then calls Global::init, then
// points a UrlUtils at the fixture's address. The calls are coroutines, and QCoro::waitFor blocks
// until each is done. Between calls the session lives in the shared CookieManager and the current
// user in Global, so the order of calls within a test matters.
const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");
const QString newPassword = QStringLiteral("wxyz9876");

} // namespace

// The tests register the same address again and again, which works only because each has a server
// of its own.
class TestAccountService : public QObject
{
    Q_OBJECT

private slots:
    void registerThenLogIn()
    {
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));

        QCOMPARE(QCoro::waitFor(urls.CkExistEmail(email)), false);
        const User registered = QCoro::waitFor(urls.Register(email, password, QStringLiteral("Ada")));
        QCOMPARE(registered.login, email);
        QCOMPARE(registered.name, QStringLiteral("Ada"));
        // The User carries the encoded form of the password, the same form that a login gives.
        QCOMPARE(registered.token, UrlUtils::encodedToken(password));
        QVERIFY(registered.createtime.has_value());
        // Registering already opens a session; no login is needed to get the cookie.
        QVERIFY(CookieManager::instance().cookie.value_or(QString()).startsWith(QLatin1String("qm_session=")));

        const User user = QCoro::waitFor(urls.login(email, password));
        QCOMPARE(user.login, email);
        QCOMPARE(user.email, email);
        QCOMPARE(user.token, UrlUtils::encodedToken(password));
    }

    void loginFailures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("secret");
        QTest::newRow("wrong password") << email << "abcd9999";
        // The password is one that exists, so the address alone makes this login fail. Both rows
        // must end in the same empty User.
        QTest::newRow("unknown address") << "bob@example.com" << password;
    }

    void loginFailures()
    {
        QFETCH(QString, address);
        QFETCH(QString, secret);
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));
        QVERIFY(QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
        const User user = QCoro::waitFor(urls.login(address, secret));
        QVERIFY(!user.login.has_value());
        QVERIFY(!user.token.has_value());
    }

    void takenAddress()
    {
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));
        QVERIFY(QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
        QCOMPARE(QCoro::waitFor(urls.CkExistEmail(email)), true);
        // The server compares addresses without regard to case, so this spelling counts as taken
        // too.
        QCOMPARE(QCoro::waitFor(urls.CkExistEmail(QStringLiteral("ADA@example.com"))), true);
        QVERIFY(!QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
    }

    void passwordChangeWithSession()
    {
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));
        QVERIFY(QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());

        // ModifyPwd is not given the old password; the session cookie left by Register is what
        // entitles the caller to the change.
        QCOMPARE(QCoro::waitFor(urls.ModifyPwd(email, newPassword)), QStringLiteral("true"));
        QCOMPARE(Global::user.token, UrlUtils::encodedToken(newPassword));
        // The old password must stop working, not merely be joined by the new one.
        QVERIFY(!QCoro::waitFor(urls.login(email, password)).login.has_value());
        QCOMPARE(QCoro::waitFor(urls.login(email, newPassword)).login, email);
    }

    void passwordChangeWithoutSession()
    {
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));
        QVERIFY(QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
        // Without the cookie the server cannot tell who is asking, although the account exists.
        CookieManager::instance()._clearCookie();

        const QString text = QCoro::waitFor(urls.ModifyPwd(email, newPassword));
        QVERIFY(text != QLatin1String("true"));
        QVERIFY(!text.isEmpty());
        // The test before this one leaves a token in Global::user, so this also relies on the
        // set-up having emptied it. A refused change must not fill it.
        QVERIFY(!Global::user.token.has_value());
        // Shows that the refusal left the stored password as it was.
        QCOMPARE(QCoro::waitFor(urls.login(email, password)).login, email);
    }

    void cookieSurvivesARestart()
    {
        ServerFixture fixture;
        Global::init();
        const UrlUtils urls(fixture.baseUrl() + QLatin1Char('/'));
        QVERIFY(QCoro::waitFor(urls.Register(email, password, QString())).login.has_value());
        const QString cookie = CookieManager::instance().cookie.value_or(QString());
        QVERIFY(!cookie.isEmpty());

        // The next start: preferences opened again, the cookie read by a new manager.
        Global::prefs.reset();
        // The shared manager outlives the preferences, so its copy is dropped by hand; otherwise
        // the comparison below would pass without anything being read from the store.
        CookieManager::instance().cookie.reset();
        Global::init();
        CookieManager::instance().initCookie();
        QCOMPARE(CookieManager::instance().cookie, cookie);
        // A manager that has never seen a response proves that the value comes from the
        // preferences.
        CookieManager fresh;
        fresh.initCookie();
        QCOMPARE(fresh.cookie, cookie);

        // The restored session is good for a password change.
        QCOMPARE(QCoro::waitFor(urls.ModifyPwd(email, newPassword)), QStringLiteral("true"));
    }

    void demoAccountLogsIn()
    {
        // The argument makes the fixture offer the demo account, so nothing is registered here.
        ServerFixture fixture(true);
        Global::init();
        // The temporary UrlUtils lives to the end of the full expression, and so until waitFor has
        // the result.
        const User user = QCoro::waitFor(UrlUtils(fixture.baseUrl() + QLatin1Char('/'))
                                             .login(QString::fromLatin1(DemoData::email), QString::fromLatin1(DemoData::password)));
        QCOMPARE(user.login, QString::fromLatin1(DemoData::email));
    }
};

QTEST_GUILESS_MAIN(TestAccountService)
#include "tst_accountservice.moc"
