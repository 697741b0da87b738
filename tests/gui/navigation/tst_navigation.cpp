// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSteps.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/navigation/BasePage.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/navigation/RouteUtils.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QtTest>

using ScreenSteps::screenNames;

namespace {

// The name is passed as both texts of the placeholder, and it is what screenNames() lists for it.
// No parent is given; the page is handed to an AppRoot or pushed on a navigator.
QWidget *page(const QString &name)
{
    return new PlaceholderPage(testScreens(), name, name);
}

// Writes to the process-wide Global::user, so it is called after the TestEnvironment is made and
// before a MainPage is built.
void signIn()
{
    Global::user.login = QStringLiteral("someone@example.com");
    Global::user.lastLogin = Timestamp::now();
}

} // namespace

// Each test puts an AppRoot with one first screen on a fresh TestEnvironment, moves through
// RouteUtils, the BasePage methods or the Navigator itself, and compares the names on the stack,
// listed from the bottom to the top. The environment is declared before the root, so the root is
// destroyed first and never outlives it.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    void rootNavigatorKeyReachesTheWindowsNavigator()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        QCOMPARE(rootNavigatorKey().currentState(), root.navigator());
        QCOMPARE(screenNames(root.navigator()), QStringList{"A"});
    }

    void pushKeepsTheScreenBelowAndPopBringsItBack()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        root.show();
        // Held in a QPointer because the test asks later whether the screen still exists: A must
        // survive being covered, B must not survive being popped.
        QPointer<QWidget> a = root.navigator()->current();
        RouteUtils::pushPage(a, page("B"));
        QPointer<QWidget> b = root.navigator()->current();
        QCOMPARE(screenNames(root.navigator()), (QStringList{"A", "B"}));
        QVERIFY(b->isVisible());
        QVERIFY(!a->isVisible());

        RouteUtils::popPage(b);
        QCOMPARE(screenNames(root.navigator()), QStringList{"A"});
        QVERIFY(a->isVisible());
        QTRY_VERIFY(b.isNull()); // a popped screen is deleted
        QVERIFY(!a.isNull());
    }

    // The replaced screen goes, the screens below it stay.
    void pushRePageReplacesOnlyTheTop()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        Navigator *navigator = root.navigator();
        RouteUtils::pushPage(navigator->current(), page("B"));
        auto *b = qobject_cast<BasePage *>(navigator->current());
        // `b` is still used after it has been replaced, which works only while its deletion is
        // pending. No event loop may run between pushRePage() and the mounted() check; after that
        // only the guard is asked.
        QPointer<QWidget> guard(b);
        QVERIFY(b->mounted());
        b->pushRePage(page("C"));
        QCOMPARE(screenNames(navigator), (QStringList{"A", "C"}));
        QVERIFY(!b->mounted()); // no longer shown at once, deleted a moment later
        QTRY_VERIFY(guard.isNull());
    }

    void coveredScreenIsStillMounted()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        auto *a = qobject_cast<BasePage *>(root.navigator()->current());
        a->pushPage(page("B"));
        // Being mounted means being on the stack, not being visible: A is covered by B and hidden,
        // yet code waiting in A may still go on.
        QVERIFY(a->mounted());
        QVERIFY(!a->isVisible());
    }

    void widgetInsideAScreenNavigatesItsNavigator()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        // This page is a child of screen A and not an entry of the stack, so it has to reach the
        // navigator through its parents. Its push puts B above A, and it stays mounted because A
        // does.
        auto *inner = new BasePage(testScreens(), root.navigator()->current());
        QVERIFY(inner->mounted());
        inner->pushPage(page("B"));
        QCOMPARE(screenNames(root.navigator()), (QStringList{"A", "B"}));
        QVERIFY(inner->mounted());
    }

    void theLastScreenIsNotPopped()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        QPointer<QWidget> a = root.navigator()->current();
        RouteUtils::popPage(a);
        // Lets events posted by popPage() run, so the checks see the settled state and not just
        // the moment after the call.
        QCoreApplication::processEvents();
        QCOMPARE(screenNames(root.navigator()), QStringList{"A"});
        QVERIFY(!a.isNull());
    }

    // The import screen, pushed on the home screen, going home leaves two home screens.
    void pushHomepageFromAPushedScreenKeepsTheHomeBelow()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        Navigator *navigator = root.navigator();
        auto *home = qobject_cast<BasePage *>(navigator->current());
        home->pushPage(page("ImportLocalPage"));
        // The current screen is asked for again because the import page is now on top. Its
        // pushHomepage() replaces only that page: MainPage, ImportLocalPage becomes MainPage,
        // MainPage.
        qobject_cast<BasePage *>(navigator->current())->pushHomepage();
        QCOMPARE(screenNames(navigator), (QStringList{"MainPage", "MainPage"}));
        // Both screens have the same name, so only the pointer shows that the lower one is the
        // original home.
        QVERIFY(navigator->screens().first() == home);
    }

    void homeScreenPushedOverAnotherKeepsIt()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        auto *first = qobject_cast<BasePage *>(root.navigator()->current());
        // A plain push, unlike pushHomepage(), replaces nothing: one home screen becomes two, and
        // the first stays mounted.
        first->pushPage(new MainPage(testScreens()));
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "MainPage"}));
        QVERIFY(first->mounted());
    }

    void pushHomepageReplacesTheCurrentScreen()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), page("Indexpage"));
        // Replacing works on the only screen as well, where a pop would be refused, so the stack
        // goes from Indexpage to MainPage and is never left empty.
        qobject_cast<BasePage *>(root.navigator()->current())->pushHomepage();
        QCOMPARE(screenNames(root.navigator()), QStringList{"MainPage"});
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        // Going home this way opens the first tab with no exam filter set.
        QCOMPARE(home->initialTab(), 0);
        QVERIFY(!home->filterUniqueCode().has_value());
    }

    void pushLoginpageReplacesTheCurrentScreen()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        RouteUtils::pushPage(root.navigator()->current(), page("B"));
        // Only B on top gives way to the login page; A below it stays.
        qobject_cast<BasePage *>(root.navigator()->current())->pushLoginpage();
        QCOMPARE(screenNames(root.navigator()), (QStringList{"A", "Loginpage"}));
    }

    void screenRemovedIsReportedOnceOnPopAndReplace()
    {
        TestEnvironment env;
        AppRoot root(testScreens(), page("A"));
        Navigator *navigator = root.navigator();
        // The spy is set up before the first push, so a signal sent for merely covering A would
        // spoil the counts. Replacing B gives the first signal and popping C the second.
        QSignalSpy removed(navigator, &Navigator::screenRemoved);
        navigator->push(page("B"));
        QWidget *b = navigator->current();
        navigator->pushReplacement(page("C"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QWidget *>(), b);
        navigator->pop();
        QCOMPARE(removed.count(), 2);
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
