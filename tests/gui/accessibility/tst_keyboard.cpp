// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/TabBand.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Checks that screens can be used from the keyboard: Tab order, Return in forms, Ctrl with a
// digit, arrow keys and Escape. Each screen test puts its screen into an AppRoot, lets `shown`
// display the window and return the current screen, then sends key events and reads the focus, the
// tab, a label or the drawer. The tests share the global user: Global::init runs before each of
// them, and the home tests call signIn after it and before they make the MainPage. The dialog test
// needs neither and opens its dialog over a plain widget.
void signIn()
{
    Global::user.login = QStringLiteral("candidate@example.com");
    Global::user.email = QStringLiteral("candidate@example.com");
    Global::user.lastLogin = Timestamp::now();
}

// The object names met when pressing Tab from `first`, `count` times.
QStringList tabChain(QWidget *first, int count)
{
    // `first` counts as the first entry, so Tab is pressed one time less than `count`: a count of
    // 4 gives three presses and four names.
    QStringList chain;
    first->setFocus(Qt::TabFocusReason);
    // Focus arrives only once the window is active, which can take a moment. A timeout just warns,
    // and the caller's comparison of the chain decides the result.
    if (!QTest::qWaitFor([first] { return first->hasFocus(); }, 1000))
        qWarning("tabChain: %s did not take the focus", qPrintable(first->objectName()));
    chain.append(first->objectName());
    for (int i = 1; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An empty name stands for "nothing has the focus", so the loss shows up at its place in
        // the compared list.
        chain.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return chain;
}

// Returns null if the window isn't exposed in time or the current screen isn't a `Screen`, so
// callers check the result before they use it. With QWidget as `Screen`, any current screen is
// accepted.
template<typename Screen>
Screen *shown(AppRoot &root)
{
    root.resize(1280, 800);
    root.show();
    if (!QTest::qWaitForWindowExposed(&root))
        return nullptr;
    // Only requests activation and doesn't wait for it; tabChain does its own waiting for the
    // focus.
    root.activateWindow();
    return qobject_cast<Screen *>(root.navigator()->current());
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    void init()
    {
        Global::init();
    }

    void tabOrderFollowsTheScreen_data()
    {
        QTest::addColumn<bool>("registration");
        QTest::addColumn<QStringList>("expected");
        // The list has to begin with "emailField", where the test starts, and its length decides
        // how often Tab is pressed.
        QTest::newRow("login") << false
                               << QStringList{"emailField", "passwordField", "loginButton", "registerAccountButton"};
        QTest::newRow("registration")
            << true << QStringList{"emailField", "nameField", "passwordField", "confirmField", "nextButton"};
    }

    void tabOrderFollowsTheScreen()
    {
        QFETCH(bool, registration);
        QFETCH(QStringList, expected);
        TestEnvironment env;
        // The cast gives both branches of the conditional one type, as pointers to two different
        // page classes have none that the compiler would pick itself.
        AppRoot root(testScreens(), registration ? static_cast<QWidget *>(new RegisterPage(testScreens())) : new Loginpage(testScreens()));
        QWidget *screen = shown<QWidget>(root);
        QVERIFY(screen);
        auto *first = screen->findChild<QLineEdit *>(QStringLiteral("emailField"));
        QCOMPARE(tabChain(first, int(expected.size())), expected);
    }

    void enterSubmitsTheForm_data()
    {
        QTest::addColumn<bool>("registration");
        QTest::addColumn<QString>("field");
        QTest::newRow("login, in the e-mail field") << false << "emailField";
        QTest::newRow("login, in the password field") << false << "passwordField";
        QTest::newRow("registration, in the name field") << true << "nameField";
        QTest::newRow("registration, in the confirmation") << true << "confirmField";
    }

    // Submitting empty forms runs their checks: the e-mail error appears.
    void enterSubmitsTheForm()
    {
        QFETCH(bool, registration);
        QFETCH(QString, field);
        TestEnvironment env;
        AppRoot root(testScreens(), registration ? static_cast<QWidget *>(new RegisterPage(testScreens())) : new Loginpage(testScreens()));
        QWidget *screen = shown<QWidget>(root);
        QVERIFY(screen);
        auto *error = screen->findChild<QLabel *>(QStringLiteral("emailFieldError"));
        // The error has to be hidden at first, or its presence after Return would prove nothing.
        QVERIFY(error->isHidden());
        QTest::keyClick(screen->findChild<QLineEdit *>(field), Qt::Key_Return);
        // Checked without waiting, so the form has to run its checks while the key press is being
        // handled.
        QVERIFY(!error->isHidden());
    }

    void controlShortcutsSwitchTheHomeTabs()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        auto *home = shown<MainPage>(root);
        QVERIFY(home);
        home->findChild<TabBand *>()->setFocus();
        // In this order each shortcut leads to a tab other than the one before. Key_1 + 2 is
        // Key_3, so Ctrl+3 has to select tab 2, counted from zero.
        for (int tab : {2, 0, 1}) {
            QTest::keyClick(home, Qt::Key(Qt::Key_1 + tab), Qt::ControlModifier);
            QCOMPARE(home->currentTab(), tab);
        }
        // Tab 1 is the second one, hence "Ctrl+2" in its tooltip.
        QVERIFY(home->findChild<TabBand *>()->tabToolTip(1).contains(QStringLiteral("Ctrl+2")));
    }

    void arrowKeysMoveBetweenTabsWithoutWrapping()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        auto *home = shown<MainPage>(root);
        QVERIFY(home);
        auto *band = home->findChild<TabBand *>();
        // If the band wrapped, Left on the first tab would lead to tab 2.
        QTest::keyClick(band, Qt::Key_Left);
        QCOMPARE(home->currentTab(), 0);
        QTest::keyClick(band, Qt::Key_Right);
        QTest::keyClick(band, Qt::Key_Right);
        // One press more than there are steps: from tab 0 the first two lead to 1 and 2, and the
        // third has to stay at 2 where wrapping would give 0.
        QTest::keyClick(band, Qt::Key_Right);
        QCOMPARE(home->currentTab(), 2);
    }

    void escapeClosesTheDrawer()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        auto *home = shown<MainPage>(root);
        QVERIFY(home);
        home->findChild<QToolButton *>(QStringLiteral("drawerButton"))->click();
        QTRY_VERIFY(home->drawerHost()->isVisible());
        // Sends the key where a user's would go, to the focused widget, and falls back to the
        // drawer host if nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : home->drawerHost(), Qt::Key_Escape);
        QTRY_VERIFY(!home->drawerHost()->isVisible());
    }

    void escapeClosesADialogAsCancel()
    {
        TestEnvironment env;
        QWidget parent;
        parent.show();
        // Made with new and given a parent, which deletes it at the end of the test if it still
        // exists.
        auto *dialog = new AlertDialog(QStringLiteral("Warning:"), QStringLiteral("Delete?"), &parent);
        dialog->addAction(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), QDialog::Rejected);
        dialog->addAction(QStringLiteral("Delete"), QStringLiteral("deleteButton"), QDialog::Accepted);
        // Connected before the dialog opens, so that no signal can be missed.
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        // The argument of `finished` is the dialog's result. It has to be the one given to the
        // Cancel action, and the count above rules out a second signal.
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
