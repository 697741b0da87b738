// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/l10n/S.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/Indexpage.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

// The LL suffix makes the product 64 bits wide: one hour is 3,600,000,000 microseconds, more than
// a 32-bit int can hold.
constexpr qint64 hourMicros = 3600LL * 1000 * 1000;

// An empty navigator gives an empty string, so a comparison fails with a readable text instead of
// dereferencing null.
QString topName(const AppRoot &root)
{
    return root.navigator()->current() ? root.navigator()->current()->objectName() : QString();
}

} // namespace

// Runs the splash screen inside a real AppRoot and watches which screen takes its place once the
// delayed login check has run. Each test creates its TestEnvironment first, then calls
// Global::init(), then sets the user, and builds the AppRoot last, because the outcome depends on
// the user found at the check.
class TestIndexpage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    void showsLogoAndTitleInTheirPlaces()
    {
        TestEnvironment env;
        Global::init();
        AppRoot root(testScreens());
        root.show();
        // Sizes and positions are compared below, so the window has to be shown and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *splash = root.navigator()->current();
        QCOMPARE(splash->objectName(), QStringLiteral("Indexpage"));
        const auto *logo = splash->findChild<QLabel *>(QStringLiteral("splashLogo"));
        const auto *title = splash->findChild<QLabel *>(QStringLiteral("splashTitle"));
        QVERIFY(logo && !logo->pixmap().isNull());
        QCOMPARE(logo->size(), QSize(100, 100));
        // QRect::bottom() is top + height - 1, hence the extra - 1. In a splash 640 high, a logo
        // with its top at 190 has bottom 289, and 640 - 289 - 1 gives the gap of 350.
        QCOMPARE(splash->height() - logo->geometry().bottom() - 1, 350);
        // Integer division and QRect::center() both round, so one pixel of difference is allowed.
        QVERIFY(qAbs(logo->geometry().center().x() - splash->width() / 2) <= 1);
        QCOMPARE(title->text(), QStringLiteral("Quizmere"));
        QCOMPARE(splash->height() - title->geometry().bottom() - 1, 300);
        QVERIFY(qAbs(title->geometry().center().x() - splash->width() / 2) <= 1);
    }

    void routesAfterTwoSeconds_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("hoursSinceLastLogin"); // -1: no lastLogin
        QTest::addColumn<QString>("expectedScreen");

        QTest::newRow("active") << true << 1 << "MainPage";
        QTest::newRow("active without lastLogin") << true << -1 << "MainPage";
        QTest::newRow("expired") << true << 169 << "Loginpage";
        // lastLogin is recent here, so the missing login alone must lead to the login screen.
        QTest::newRow("nobody logged in") << false << 1 << "Loginpage";
    }

    void routesAfterTwoSeconds()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, hoursSinceLastLogin);
        QFETCH(QString, expectedScreen);

        TestEnvironment env;
        Global::init();
        if (loggedIn)
            Global::user.login = QStringLiteral("someone@example.com");
        // Taken before the screen exists, so a lastLogin renewed by the check cannot be earlier
        // than this.
        const Timestamp before = Timestamp::now();
        if (hoursSinceLastLogin >= 0)
            Global::user.lastLogin = before.addMicros(-hoursSinceLastLogin * hourMicros);
        const std::optional<Timestamp> lastLoginBefore = Global::user.lastLogin;

        AppRoot root(testScreens());
        root.show();
        // The QPointer turns null when the splash is deleted, which tells a deleted screen from
        // one that is merely hidden.
        QPointer<QWidget> splash = root.navigator()->current();
        QElapsedTimer shown;
        shown.start();
        // Halfway through the delay the splash must still be on top. qWait can overrun on a busy
        // machine, so the measured time decides whether that comparison is fair.
        QTest::qWait(Indexpage::checkDelayMs / 2);
        if (shown.elapsed() < Indexpage::checkDelayMs * 9 / 10) // unless the machine stalled
            QCOMPARE(topName(root), QStringLiteral("Indexpage"));

        QTRY_COMPARE_WITH_TIMEOUT(topName(root), expectedScreen, 2000);
        // Depth 1 shows that the splash was replaced; a pushed screen would make it 2.
        QCOMPARE(root.navigator()->depth(), 1);
        QTRY_VERIFY(splash.isNull());

        if (expectedScreen == QLatin1String("MainPage")) {
            // The validity slides: lastLogin moved to now and stored.
            QVERIFY(Global::user.lastLogin.has_value());
            QVERIFY(*Global::user.lastLogin >= before);
            // The renewed time has to reach the stored profile as well as memory, or it would be
            // lost at the next start.
            const auto stored = nlohmann::ordered_json::parse(Global::prefs->getString(Global::profileKey)->toStdString());
            QCOMPARE(QString::fromStdString(stored["lastLogin"].get<std::string>()), Global::user.lastLogin->toText());
        } else {
            // On the way to the login screen the check must neither renew lastLogin nor write a
            // profile.
            QCOMPARE(Global::user.lastLogin, lastLoginBefore);
            QVERIFY(!Global::prefs->getString(Global::profileKey).has_value());
        }
    }

    void noScreenOpensWhenTheSplashIsGoneBeforeTheCheck()
    {
        TestEnvironment env;
        Global::init();
        Global::user.login = QStringLiteral("someone@example.com");
        Global::user.lastLogin = Timestamp::now();

        AppRoot root(testScreens());
        root.show();
        QPointer<QWidget> splash = root.navigator()->current();
        root.navigator()->pushReplacement(new PlaceholderPage(testScreens(), QStringLiteral("Other"), QStringLiteral("Other")));
        // Waits 300 ms past the delay, so a check that outlived the splash would have run by now.
        // With this active login it would show up as a changed screen or a stored profile.
        QTest::qWait(Indexpage::checkDelayMs + 300);
        QVERIFY(splash.isNull());
        QCOMPARE(topName(root), QStringLiteral("Other"));
        QCOMPARE(root.navigator()->depth(), 1);
        QVERIFY(!Global::prefs->getString(Global::profileKey).has_value());
    }
};

QTEST_MAIN(TestIndexpage)
#include "tst_indexpage.moc"
