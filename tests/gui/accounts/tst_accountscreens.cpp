// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountScreenDriver.h"
#include "TestScreens.h"

#include "server/ServerFixture.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountAlert.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/BusyIndicator.h"
#include "gui/accounts/ChangePWdStep1.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

namespace {

// Field errors are compared exactly, and the screens put these 17 spaces in front of the rule
// text, so an expected error is indent + rule.
const QString indent(17, QLatin1Char(' '));
// Expected under an email field, both while typing on Loginpage and after Next on RegisterPage.
const QString emailRule = QStringLiteral("Input your email please!");
// Shared by login, registration and both password steps, although the checks behind it differ.
// Login accepts "abcdef", while registration refuses "abcdefgh" for having no digit.
const QString passwordRule = QStringLiteral("The password must be a combination of 8 to 16 digits and characters");

// Points the account service setting at a loopback port where nothing listens.
void useRefusingService(TestEnvironment &env)
{
    // Port 0 lets the system pick a free port. Closing the probe releases it again, so a later
    // connection to that number is refused at once instead of running into a timeout.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    // The address ends in a slash, as in useServer(), so both helpers hand over the same form of
    // base address.
    env.setVariable("QUIZMERE_ACCOUNT_URL", QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

// Points the account service setting at the running fixture. The callers do this before
// Global::init() and before any screen is built.
void useServer(const ServerFixture &fixture)
{
    // The variable has to be set before the reload, because the reload is what makes the settings
    // pick up the new address.
    qputenv("QUIZMERE_ACCOUNT_URL", (fixture.baseUrl() + QLatin1Char('/')).toUtf8());
    AppSettings::reload();
}

// Makes the application believe that the address is signed in, without asking a server and without
// setting a session cookie. Call it after Global::init(), as each caller here does, so that the
// start-up code does not run over the values.
void signIn(const QString &email)
{
    Global::user.login = email;
    Global::user.email = email;
    Global::user.lastLogin = Timestamp::now();
    // Saving matters to logoutLeadsToLogin(), which later runs Global::init() again and must find
    // that logout also removed the stored profile.
    Global::saveProfile();
}

} // namespace

// Drives the login, registration, password change and member screens as a user would. Most tests
// build an AppRoot around one first screen, type and press through AccountScreenDriver by object
// name, then check field errors, dialogs, the navigation stack and Global::user. Network behaviour
// comes from either a refusing loopback port or a real ServerFixture, and it has to be chosen
// before the button that sends the request is pressed. Qt Test runs a slot with a matching _data
// slot once for each row, and the environment or fixture is local to the slot, so rows start
// afresh.
class TestAccountScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loaded once for the whole class, because the tests compare against literal English
        // texts.
        S::load(QStringLiteral("en"));
    }

    // Each row pairs a screen with the object name of the field that must get the focus. Step 2
    // starts at confirmField because the new password was already typed in step 1.
    void firstFieldHasFocusWhenShown_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::newRow("login") << "Loginpage" << "emailField";
        QTest::newRow("register") << "RegisterPage" << "emailField";
        QTest::newRow("step 1") << "ChangePWdStep1" << "passwordField";
        QTest::newRow("step 2") << "ChangePWdStep2" << "confirmField";
    }

    // Pushes the screen over a member centre instead of making it the first screen, so that the
    // focus has to move when the navigator shows it.
    void firstFieldHasFocusWhenShown()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        TestEnvironment env;
        Global::init();
        signIn(QStringLiteral("ada@example.com"));
        AppRoot root(testScreens(), new MemberCenter(testScreens()));
        root.show();
        // A widget reports hasFocus() only while its window is the active one, so the check below
        // would fail if the window were not activated first.
        QVERIFY(QTest::qWaitForWindowActive(&root));
        // The page is created without a parent and handed to the navigator by push(). Step 2 comes
        // from the screen factory, since it needs the pending password from step 1.
        QWidget *page = nullptr;
        if (screen == QLatin1String("Loginpage"))
            page = new Loginpage(testScreens());
        else if (screen == QLatin1String("RegisterPage"))
            page = new RegisterPage(testScreens());
        else if (screen == QLatin1String("ChangePWdStep1"))
            page = new ChangePWdStep1(testScreens());
        else
            page = testScreens().changePasswordStep2(QStringLiteral("abcd1234"));
        root.navigator()->push(page);
        // Polled, because the focus may move only after the event loop has run following the push.
        QTRY_VERIFY(page->findChild<QLineEdit *>(field)->hasFocus());
    }

    // The login password check goes by the trimmed length: "abcdef" with 6 characters passes
    // without a digit, "abc12" with 5 fails, and "   abc   " fails because 3 characters remain of
    // its 9.
    void loginFieldsAreCheckedWhileTyping_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: valid
        QTest::newRow("address") << "emailField" << "ada@example.com" << "";
        QTest::newRow("address without dot in the domain") << "emailField" << "ada@example" << emailRule;
        QTest::newRow("address with a space") << "emailField" << "ada @example.com" << emailRule;
        QTest::newRow("password of 6") << "passwordField" << "abcdef" << "";
        QTest::newRow("password of 7, letters only") << "passwordField" << "abcdefg" << "";
        QTest::newRow("password of 5") << "passwordField" << "abc12" << passwordRule;
        QTest::newRow("short password padded with spaces") << "passwordField" << "   abc   " << passwordRule;
    }

    // No button is pressed here: the error has to follow from the typing alone, unlike on
    // RegisterPage, where it waits for Next.
    void loginFieldsAreCheckedWhileTyping()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        TestEnvironment env;
        Global::init();
        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(field, text);
        // A valid text must leave no error at all, not even the indent. "ada@example" expects the
        // 17 spaces followed by the email rule.
        QCOMPARE(driver.error(field), error.isEmpty() ? QString() : indent + error);
    }

    // Presses login with both fields untouched. Both errors must appear together, so the first
    // invalid field does not keep the second from being checked.
    void loginFormStopsAtInvalidFields()
    {
        TestEnvironment env;
        Global::init();
        useRefusingService(env);
        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.press(QStringLiteral("loginButton"));
        QCOMPARE(driver.error(QStringLiteral("emailField")), indent + emailRule);
        QCOMPARE(driver.error(QStringLiteral("passwordField")), indent + passwordRule);
        // Read straight after the press, so a request that had been started would still show as
        // busy.
        QVERIFY(!qobject_cast<Loginpage *>(driver.current())->busyIndicator()->isBusy());
        // If a request had gone out, the refusing port would make it fail quickly and open a
        // dialog. The wait runs the event loop to give that dialog time to appear.
        QTest::qWait(50);
        QVERIFY(!driver.current()->findChild<AccountAlert *>());
    }

    // Follows one valid but hopeless login from the press to the closed dialog: busy first, then
    // the alert, then the same screen with its input kept.
    void loginFailureShowsDialogAndKeepsTheScreen()
    {
        TestEnvironment env;
        Global::init();
        useRefusingService(env);
        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com"));
        driver.type(QStringLiteral("passwordField"), QStringLiteral("abcd1234"));
        driver.press(QStringLiteral("loginButton"));
        // Busy while the request runs; the button stays usable.
        QVERIFY(qobject_cast<Loginpage *>(driver.current())->busyIndicator()->isBusy());
        QVERIFY(driver.current()->findChild<QPushButton *>(QStringLiteral("loginButton"))->isEnabled());

        // The answer arrives through the event loop, so the driver waits for the alert. The check
        // after it ends the test before a null pointer could be used.
        AccountAlert *dialog = driver.waitForDialog(QStringLiteral("loginFailedDialog"));
        QVERIFY(dialog);
        QCOMPARE(AccountScreenDriver::dialogTitle(dialog), QStringLiteral("Login Failed!"));
        // Nothing listens there: said so, not "email or password error."
        QVERIFY2(AccountScreenDriver::dialogText(dialog).startsWith(QStringLiteral("The account service at http://127.0.0.1:")),
                 qPrintable(AccountScreenDriver::dialogText(dialog)));
        // The button text is part of what the user sees, so it is checked before the button is
        // used to close the alert.
        QCOMPARE(dialog->okButton()->text(), QStringLiteral("OK"));
        // By the time the dialog is up the indicator must have stopped, otherwise the screen would
        // look busy behind it.
        QVERIFY(!qobject_cast<Loginpage *>(driver.current())->busyIndicator()->isBusy());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // Polled, because the alert may be deleted only once the event loop runs again after the
        // click.
        QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        QCOMPARE(driver.stack(), QStringList{"Loginpage"});
        QCOMPARE(driver.current()->findChild<QLineEdit *>(QStringLiteral("emailField"))->text(),
                 QStringLiteral("ada@example.com"));
        // A failed attempt must not leave the typed address behind as the signed-in user.
        QVERIFY(!Global::user.login.has_value());
    }

    // Each row spoils one field of an otherwise valid form. "abcdefgh123456789" has 8 letters and
    // 9 digits, 17 in all and one over the limit. "abcd12345" would be a valid password by itself
    // and fails only because it differs from "abcd1234".
    void registerFieldsAreCheckedOnNext_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("address without dot in the domain") << "emailField" << "ada@example";
        QTest::newRow("empty address") << "emailField" << "";
        QTest::newRow("letters only") << "passwordField" << "abcdefgh";
        QTest::newRow("digits only") << "passwordField" << "12345678";
        QTest::newRow("too short") << "passwordField" << "abc123";
        QTest::newRow("seventeen") << "passwordField" << "abcdefgh123456789";
        QTest::newRow("hyphen") << "passwordField" << "abcd-1234";
        QTest::newRow("confirmation differs") << "confirmField" << "abcd12345";
    }

    // Fills the form with valid values, overwrites one field with the row's text, and checks that
    // the error appears on Next and not earlier.
    void registerFieldsAreCheckedOnNext()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        TestEnvironment env;
        Global::init();
        useRefusingService(env);
        AppRoot root(testScreens(), new RegisterPage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com"));
        driver.type(QStringLiteral("passwordField"), QStringLiteral("abcd1234"));
        driver.type(QStringLiteral("confirmField"), QStringLiteral("abcd1234"));
        // This call must replace the earlier text, not add to it: the "empty address" row depends
        // on the valid address being gone. In the password rows the confirmation no longer matches
        // either, which is why only the error of the changed field is compared.
        driver.type(field, text);
        QCOMPARE(driver.error(field), QString()); // not before Next

        driver.press(QStringLiteral("nextButton"));
        // A confirmation that differs has no message of its own and shows the password rule.
        const QString rule = field == QLatin1String("emailField") ? emailRule : passwordRule;
        QCOMPARE(driver.error(field), indent + rule);
        // The name was left empty and that is no error, because _resolveRegisterName() derives one
        // from the address.
        QCOMPARE(driver.error(QStringLiteral("nameField")), QString());
        // Not busy after Next means that the invalid field stopped the form before any request was
        // started.
        QVERIFY(!qobject_cast<RegisterPage *>(driver.current())->busyIndicator()->isBusy());
    }

    void resolveRegisterName_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name given, trimmed") << "abc@example.com" << "  Ada L  " << "Ada L";
        QTest::newRow("empty name") << "abc@example.com" << "" << "abc";
        QTest::newRow("name of spaces") << "abc@example.com" << "   " << "abc";
        QTest::newRow("first at sign") << "a@b@example.com" << "" << "a";
        QTest::newRow("at sign first") << "@example.com" << "" << "@example.com";
        QTest::newRow("no at sign") << "abc" << "" << "abc";
    }

    // Calls the static helper directly, so this test needs no window, environment or server.
    void resolveRegisterName()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(RegisterPage::_resolveRegisterName(email, name), expected);
    }

    // Registers the address on the server first, then tries it again through the screen with
    // another password. The page has to ask about the address before it sends a registration.
    void takenAddressStopsBeforeRegistering()
    {
        ServerFixture fixture;
        useServer(fixture);
        // This goes through the server too and leaves one /register line in its log, which the
        // count further down includes.
        fixture.registerAccount(QStringLiteral("ada@example.com"), QStringLiteral("abcd1234"));
        Global::init();
        AppRoot root(testScreens(), new RegisterPage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com"));
        driver.type(QStringLiteral("passwordField"), QStringLiteral("abcd5678"));
        driver.type(QStringLiteral("confirmField"), QStringLiteral("abcd5678"));
        driver.press(QStringLiteral("nextButton"));

        AccountAlert *dialog = driver.waitForDialog(QStringLiteral("emailExistsDialog"));
        QVERIFY(dialog);
        QCOMPARE(AccountScreenDriver::dialogTitle(dialog), QStringLiteral("Login Failed!"));
        QCOMPARE(AccountScreenDriver::dialogText(dialog), QStringLiteral("Email already exists"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        QCOMPARE(driver.stack(), QStringList{"RegisterPage"});
        // A page that registered in spite of the taken address would add a second line and make
        // this 2.
        QCOMPARE(fixture.logLines().filter(QStringLiteral("/register")).size(), 1); // the fixture's own
        QVERIFY(!Global::user.login.has_value());
    }

    // Presses Next and leaves for the login screen at once. The registration must run to its end
    // without its page, and must not navigate once the page is gone from the stack.
    void registrationGoesOnAfterTheScreenIsLeft()
    {
        ServerFixture fixture;
        useServer(fixture);
        Global::init();
        AppRoot root(testScreens(), new RegisterPage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com"));
        driver.type(QStringLiteral("passwordField"), QStringLiteral("abcd1234"));
        driver.type(QStringLiteral("confirmField"), QStringLiteral("abcd1234"));
        driver.press(QStringLiteral("nextButton"));
        // Left while the address is being checked.
        driver.press(QStringLiteral("loginButton"));
        QCOMPARE(driver.stack(), QStringList{"Loginpage"});

        // The address check and the registration are separate requests to the server, so the limit
        // is raised to 15 seconds from the 5 that QTRY_COMPARE allows.
        QTRY_COMPARE_WITH_TIMEOUT(Global::user.login, std::optional<QString>(QStringLiteral("ada@example.com")), 15000);
        QVERIFY(Global::user.lastLogin.has_value());
        // Signing in also has to reach the stored profile. It is polled on its own because it may
        // be written after the user in memory has changed.
        QTRY_VERIFY(Global::prefs->getString(Global::profileKey).value_or(QString()).contains(QLatin1String("ada@example.com")));
        // Not shown any more, so it does not go home.
        QCOMPARE(driver.stack(), QStringList{"Loginpage"});
    }

    // All fields are valid, so Next gets past the form checks and runs into the refused
    // connection. The text must say that the service cannot be reached, and RegisterPage stays.
    void failedRegistrationShowsItsDialog()
    {
        TestEnvironment env;
        Global::init();
        useRefusingService(env);
        AppRoot root(testScreens(), new RegisterPage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("emailField"), QStringLiteral("ada@example.com"));
        driver.type(QStringLiteral("passwordField"), QStringLiteral("abcd1234"));
        driver.type(QStringLiteral("confirmField"), QStringLiteral("abcd1234"));
        driver.press(QStringLiteral("nextButton"));
        AccountAlert *dialog = driver.waitForDialog(QStringLiteral("registerFailedDialog"));
        QVERIFY(dialog);
        QCOMPARE(AccountScreenDriver::dialogTitle(dialog), QStringLiteral("Register Failed!"));
        QVERIFY2(AccountScreenDriver::dialogText(dialog).contains(QStringLiteral("cannot be reached")),
                 qPrintable(AccountScreenDriver::dialogText(dialog)));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        QCOMPARE(driver.stack(), QStringList{"RegisterPage"});
    }

    // Going back and forth keeps the stack one screen deep: each screen takes the other's place,
    // so there is no growing trail of pages to go back through.
    void registerAndLoginReplaceEachOther()
    {
        TestEnvironment env;
        Global::init();
        AppRoot root(testScreens(), new Loginpage(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.press(QStringLiteral("registerAccountButton"));
        QCOMPARE(driver.stack(), QStringList{"RegisterPage"});
        driver.press(QStringLiteral("loginButton"));
        QCOMPARE(driver.stack(), QStringList{"Loginpage"});
    }

    // The length is judged on the trimmed text, but the text is passed on as typed. "  abcdef "
    // has 9 characters with 6 inside and is accepted, while "  abcd  " has 8 with only 4 inside
    // and is refused.
    void passwordSteps_data()
    {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("six characters") << "abcdef" << true;
        QTest::newRow("kept as typed, spaces included") << "  abcdef " << true;
        QTest::newRow("five characters") << "abcde" << false;
        QTest::newRow("spaces around four") << "  abcd  " << false;
    }

    // Walks from the member centre through step 1 into step 2 and back. Refused rows end at step
    // 1.
    void passwordSteps()
    {
        QFETCH(QString, newPassword);
        QFETCH(bool, accepted);
        TestEnvironment env;
        Global::init();
        signIn(QStringLiteral("ada@example.com"));
        // The member centre lies at the bottom of the stack so that the back button of step 2 has
        // a screen to return to.
        AppRoot root(testScreens(), new MemberCenter(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.press(QStringLiteral("changePasswordButton"));
        QCOMPARE(driver.stack(), (QStringList{"MemberCenter", "ChangePWdStep1"}));
        driver.type(QStringLiteral("passwordField"), newPassword);
        driver.press(QStringLiteral("nextButton"));
        if (!accepted) {
            QCOMPARE(driver.error(QStringLiteral("passwordField")), indent + passwordRule);
            QCOMPARE(driver.stack(), (QStringList{"MemberCenter", "ChangePWdStep1"}));
            return;
        }
        QCOMPARE(driver.stack(), (QStringList{"MemberCenter", "ChangePWdStep2"}));
        // Compared with the untrimmed row text, so a step 1 that trimmed before handing over would
        // fail on the row with spaces.
        QCOMPARE(qobject_cast<ChangePWdStep2 *>(driver.current())->newPassword(), newPassword);

        // Step 2 takes exactly the pending text; anything else shows the password rule.
        driver.type(QStringLiteral("confirmField"), newPassword.trimmed() + QLatin1Char('x'));
        driver.press(QStringLiteral("changePasswordButton"));
        QCOMPARE(driver.error(QStringLiteral("confirmField")), indent + passwordRule);

        // Its back button returns past step 1.
        driver.press(QStringLiteral("backButton"));
        // Step 1 must be gone as well: one press leads from step 2 straight to the member centre.
        QTRY_COMPARE(driver.stack(), QStringList{"MemberCenter"});
    }

    // Starts directly at step 2 with a pending password and confirms it correctly, so the request
    // is really sent and it is the server that turns it down.
    void failedPasswordChangeShowsTheAnswerAndStays()
    {
        ServerFixture fixture;
        useServer(fixture);
        fixture.registerAccount(QStringLiteral("ada@example.com"), QStringLiteral("abcd1234"));
        Global::init();
        // Sets only the local user. The session that registerAccount() opened on the server is not
        // handed to the application.
        signIn(QStringLiteral("ada@example.com"));
        // No session cookie: the service refuses the change.
        AppRoot root(testScreens(), testScreens().changePasswordStep2(QStringLiteral("wxyz9876")));
        root.show();
        AccountScreenDriver driver(root);
        driver.type(QStringLiteral("confirmField"), QStringLiteral("wxyz9876"));
        driver.press(QStringLiteral("changePasswordButton"));
        QVERIFY(qobject_cast<ChangePWdStep2 *>(driver.current())->busyIndicator()->isBusy());

        AccountAlert *dialog = driver.waitForDialog(QStringLiteral("passwordChangeFailedDialog"));
        QVERIFY(dialog);
        QCOMPARE(AccountScreenDriver::dialogTitle(dialog), QString());
        const QString text = AccountScreenDriver::dialogText(dialog);
        QVERIFY(!text.isEmpty());
        // The dialog has to carry a failure text: neither empty nor a bare "true", and without the
        // new password in it.
        QVERIFY(text != QLatin1String("true"));
        QVERIFY(!text.contains(QLatin1String("wxyz9876")));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!driver.current()->findChild<AccountAlert *>());
        // Staying on step 2 lets the user try again without going through step 1.
        QCOMPARE(driver.stack(), QStringList{"ChangePWdStep2"});
    }

    // Both buttons are held to the same outcome, so they share one test.
    void logoutLeadsToLogin_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("logout") << "logoutButton";
        QTest::newRow("account cancellation") << "cancellationButton";
    }

    void logoutLeadsToLogin()
    {
        QFETCH(QString, button);
        TestEnvironment env;
        Global::init();
        signIn(QStringLiteral("ada@example.com"));
        // Stores a cookie beforehand, so that the check below can tell a cookie left alone from
        // one that was never there.
        CookieManager::instance()._persistCookie(QStringLiteral("qm_session=kept"));
        AppRoot root(testScreens(), new MemberCenter(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.press(button);
        // The member centre must be replaced, not covered, or going back would show a signed-out
        // user's member page.
        QTRY_COMPARE(driver.stack(), QStringList{"Loginpage"});
        QVERIFY(!Global::user.login.has_value());
        QVERIFY(!Global::user.email.has_value());
        // The cookie is left as it was.
        QCOMPARE(CookieManager::instance().cookie, QStringLiteral("qm_session=kept"));

        // The next start finds nobody logged in.
        Global::prefs.reset();
        // Clears the user in memory after the preferences are dropped, so that a login found after
        // Global::init() could come only from what was stored.
        Global::user = User();
        Global::init();
        QVERIFY(!Global::user.login.has_value());
    }

    // Going home leaves MainPage alone on the stack, with the member centre removed.
    void memberCenterGoesHome()
    {
        TestEnvironment env;
        Global::init();
        signIn(QStringLiteral("ada@example.com"));
        AppRoot root(testScreens(), new MemberCenter(testScreens()));
        root.show();
        AccountScreenDriver driver(root);
        driver.press(QStringLiteral("homeButton"));
        QTRY_COMPARE(driver.stack(), QStringList{"MainPage"});
    }
};

// The macro supplies main() with an application object. The class is declared in this .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(TestAccountScreens)
#include "tst_accountscreens.moc"
