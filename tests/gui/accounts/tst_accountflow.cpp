// SPDX-License-Identifier: GPL-3.0-or-later
// A whole account story on the real screens against the bundled server: register, log out,
// log in, change the password, log in with the new one, and a restart keeps the session.
#include "AccountScreenDriver.h"
#include "TestScreens.h"

#include "server/ServerFixture.h"

#include "core/account/CookieManager.h"
#include "core/account/UrlUtils.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountAlert.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Runs the account screens against a server started by ServerFixture, with AccountScreenDriver
// doing the typing and pressing. One test collects the messages of failed sign-ins, the other
// follows a single account from registration to a restart. Both set the service's address in the
// environment, reload AppSettings and initialise Global before they make the window, so the
// screens start with that address. The long test is one chain in which each step builds on the
// stack, the user and the password left by the step before, so its parts can't be reordered.
const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");
const QString newPassword = QStringLiteral("wxyz9876");

} // namespace

class TestAccountFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    // What a failed sign-in says: the usual text for a wrong password, else why nothing happened.
    void loginFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("wrongAttempts");
        QTest::addColumn<QString>("text");
        // `text` is the beginning of the expected message, and `wrongAttempts` tells how often the
        // same wrong password is sent before the message is compared.
        QTest::newRow("wrong password") << "server" << 1 << "email or password error.";
        // Only the message of the sixth attempt is compared. The row stops before the waiting
        // time, which isn't fixed.
        QTest::newRow("too many attempts") << "server" << 6 << "Too many attempts. Please try again in ";
        QTest::newRow("nothing listening") << "http://127.0.0.1:9" << 1
                                           << "The account service at http://127.0.0.1:9 cannot be reached. Start it";
    }
    void loginFailureSaysWhy()
    {
        QFETCH(QString, service);
        QFETCH(int, wrongAttempts);
        QFETCH(QString, text);
        ServerFixture fixture;
        // The account exists, so with the fixture's own address only the password is wrong.
        fixture.registerAccount(email, password);
        const QString url = service == QLatin1String("server") ? fixture.baseUrl() : service;
        qputenv("QUIZMERE_ACCOUNT_URL", url.toUtf8());
        AppSettings::reload();
        Global::init();
        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.resize(800, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), email);
        // Typed once before the loop; each further attempt presses the button again with the
        // fields as they are.
        driver.type(QStringLiteral("passwordField"), QStringLiteral("wrong1234"));
        QString shown;
        for (int i = 0; i < wrongAttempts; ++i) {
            driver.press(QStringLiteral("loginButton"));
            AccountAlert *failed = driver.waitForDialog(QStringLiteral("loginFailedDialog"));
            QVERIFY(failed);
            QCOMPARE(AccountScreenDriver::dialogTitle(failed), QStringLiteral("Login Failed!"));
            // Overwritten in each round, so the last attempt's message is left for the check after
            // the loop.
            shown = AccountScreenDriver::dialogText(failed);
            QTest::mouseClick(failed->okButton(), Qt::LeftButton);
            // The closed dialog has to be gone before the next round, or waitForDialog could
            // return it instead of the new one.
            QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        }
        QVERIFY2(shown.startsWith(text), qPrintable(shown));
        qunsetenv("QUIZMERE_ACCOUNT_URL");
        AppSettings::reload();
    }

    void registerLogOutLogInChangePassword()
    {
        ServerFixture fixture;
        // Adds a slash to the end of the address, which the other test doesn't do, so requests
        // have to work with this form too.
        qputenv("QUIZMERE_ACCOUNT_URL", (fixture.baseUrl() + QLatin1Char('/')).toUtf8());
        AppSettings::reload();
        Global::init();
        CookieManager::instance().initCookie();

        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.resize(800, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        AccountScreenDriver driver(root);

        // Register, with no name: the part of the address before "@" is sent.
        driver.press(QStringLiteral("registerAccountButton"));
        // A single entry: the registration screen took the place of the login screen and wasn't
        // put on top of it.
        QCOMPARE(driver.stack(), QStringList{"RegisterPage"});
        driver.type(QStringLiteral("emailField"), email);
        driver.type(QStringLiteral("passwordField"), password);
        driver.type(QStringLiteral("confirmField"), password);
        driver.press(QStringLiteral("nextButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("MainPage")));
        QCOMPARE(Global::user.login, email);
        QCOMPARE(Global::user.name, QStringLiteral("ada"));
        QVERIFY(Global::user.lastLogin.has_value());
        // A missing profile becomes an empty string, which then fails the check for the address.
        const QString profile = Global::prefs->getString(Global::profileKey).value_or(QString());
        QVERIFY(profile.contains(email));
        QVERIFY(profile.contains(QLatin1String("\"token\":null")));
        // The token is kept out of the stored profile: it is written as null, and the encoded
        // password must not appear anywhere else in the text either.
        QVERIFY(!profile.contains(UrlUtils::encodedToken(password)));

        // Log out from the member centre.
        root.navigator()->push(new MemberCenter(testScreens()));
        driver.press(QStringLiteral("logoutButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("Loginpage")));
        // The optional has to be empty after logging out, not merely hold an empty text.
        QVERIFY(!Global::user.login.has_value());

        // Log in again.
        driver.type(QStringLiteral("emailField"), email);
        driver.type(QStringLiteral("passwordField"), password);
        driver.press(QStringLiteral("loginButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("MainPage")));
        QCOMPARE(Global::user.login, email);
        // In memory the user does carry the token after signing in, unlike the profile stored at
        // registration.
        QCOMPARE(Global::user.token, UrlUtils::encodedToken(password));

        // Change the password in two steps.
        root.navigator()->push(new MemberCenter(testScreens()));
        driver.press(QStringLiteral("changePasswordButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("ChangePWdStep1")));
        // The first step takes the new password and the second asks for it again, in a field with
        // another name.
        driver.type(QStringLiteral("passwordField"), newPassword);
        driver.press(QStringLiteral("nextButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("ChangePWdStep2")));
        driver.type(QStringLiteral("confirmField"), newPassword);
        driver.press(QStringLiteral("changePasswordButton"));
        AccountAlert *done = driver.waitForDialog(QStringLiteral("passwordChangedDialog"));
        QVERIFY(done);
        QCOMPARE(AccountScreenDriver::dialogText(done), QStringLiteral("Password Changed!"));
        // This dialog shows no title; dialogTitle gives an empty string both for an empty label
        // and for none at all.
        QCOMPARE(AccountScreenDriver::dialogTitle(done), QString());
        QTest::mouseClick(done->okButton(), Qt::LeftButton);
        // How the stack below comes about: logging out put the login screen in the place of the
        // first member centre, and signing in turned that into a second MainPage. Then one
        // MemberCenter was pushed for the change of password, and the other one came after step 2.
        QVERIFY(driver.waitForScreen(QStringLiteral("MemberCenter")));
        // Step 2 replaced step 1 and is replaced by a new member centre.
        QCOMPARE(driver.stack(), (QStringList{"MainPage", "MainPage", "MemberCenter", "MemberCenter"}));

        // The old password no longer works; the new one does.
        driver.press(QStringLiteral("logoutButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("Loginpage")));
        driver.type(QStringLiteral("emailField"), email);
        driver.type(QStringLiteral("passwordField"), password);
        driver.press(QStringLiteral("loginButton"));
        AccountAlert *failed = driver.waitForDialog(QStringLiteral("loginFailedDialog"));
        QVERIFY(failed);
        QCOMPARE(AccountScreenDriver::dialogTitle(failed), QStringLiteral("Login Failed!"));
        QCOMPARE(AccountScreenDriver::dialogText(failed), QStringLiteral("email or password error."));
        QTest::mouseClick(failed->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        // A failed sign-in leaves the user on the login screen.
        QCOMPARE(driver.current()->objectName(), QStringLiteral("Loginpage"));

        // Only the password is typed again, as the e-mail field still holds the address; `type`
        // replaces the old password and doesn't add to it.
        driver.type(QStringLiteral("passwordField"), newPassword);
        driver.press(QStringLiteral("loginButton"));
        QVERIFY(driver.waitForScreen(QStringLiteral("MainPage")));
        QCOMPARE(Global::user.login, email);

        // A restart: the profile and the session cookie are read back.
        const QString cookie = CookieManager::instance().cookie.value_or(QString());
        // Makes sure that there is a cookie at all, since two missing ones would be equal in the
        // last comparison.
        QVERIFY(cookie.startsWith(QLatin1String("qm_session=")));
        // Drops the open preferences and blanks the user before initialising again. If the old
        // user were kept, the login would match even if nothing had been read back.
        Global::prefs.reset();
        Global::user = User();
        Global::init();
        QCOMPARE(Global::user.login, email);
        // A new manager instead of the shared instance, which still has the cookie in memory, so
        // its value can only come from what was stored.
        CookieManager restarted;
        restarted.initCookie();
        QCOMPARE(restarted.cookie, cookie);
    }
};

QTEST_MAIN(TestAccountFlow)
#include "tst_accountflow.moc"
