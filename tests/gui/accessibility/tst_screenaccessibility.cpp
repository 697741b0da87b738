// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/ChangePWdStep1.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QAccessible>
#include <QtTest>

#include <functional>

namespace {

// Walks the accessibility tree of whole screens, in more than one language, to check that controls
// have names and that the home tabs appear as page tabs. `screens` maps a row name to a Screen:
// `make` builds the widget for a new AppRoot, and `prepare` brings it into the wanted state once
// the window is shown. Each test sets up the global user, loads its language and only then makes
// the screen, because the texts and the signed-in state have to be there first.
struct Screen
{
    std::function<QWidget *()> make;
    std::function<void(AppRoot &)> prepare = [](AppRoot &) {};
};

// Holds functions, not widgets, so listing the names for the data rows creates no screen. Entries
// with a single function keep the default `prepare`, which does nothing. QMap sorts its keys, so
// the rows run in alphabetical order.
QMap<QString, Screen> screens()
{
    return {
        {"login", {[] { return testScreens().loginpage(); }}},
        {"register", {[] { return new RegisterPage(testScreens()); }}},
        {"change-password-step1", {[] { return new ChangePWdStep1(testScreens()); }}},
        {"change-password-step2", {[] { return new ChangePWdStep2(testScreens(), QString()); }}},
        {"member-center", {[] { return testScreens().memberCenter(); }}},
        {"language", {[] { return testScreens().language(); }}},
        {"about", {[] { return testScreens().about(); }}},
        {"home", {[] { return testScreens().mainPage(0, std::nullopt); }}},
        {"home-drawer", {[] { return testScreens().mainPage(0, std::nullopt); },
                         [](AppRoot &root) {
                             // The same home screen as in the entry before, but with its drawer
                             // open when the names are checked.
                             qobject_cast<MainPage *>(root.navigator()->current())->drawerHost()->open();
                         }}},
    };
}

void signIn()
{
    Global::user.login = QStringLiteral("candidate@example.com");
    Global::user.email = QStringLiteral("candidate@example.com");
    Global::user.name = QStringLiteral("Alex Candidate");
    Global::user.lastLogin = Timestamp::now();
}

// The names of the elements of `role` below `element`, in tree order.
void collectNames(QAccessibleInterface *element, QAccessible::Role role, QStringList &names, int depth = 0)
{
    // The depth limit ends the walk in a tree that is very deep or leads back to itself.
    if (!element || depth > 30)
        return;
    // An element is noted before its children, and children are visited by index, which gives the
    // names in tree order.
    if (element->role() == role)
        names.append(element->text(QAccessible::Name));
    for (int i = 0; i < element->childCount(); ++i)
        collectNames(element->child(i), role, names, depth + 1);
}

} // namespace

class TestScreenAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("screen");
        for (const QString &locale : {QStringLiteral("en"), QStringLiteral("jp")}) {
            // Nine screens in two languages make 18 rows, named like "en/about".
            for (const QString &screen : screens().keys())
                QTest::newRow(qPrintable(locale + QLatin1Char('/') + screen)) << locale << screen;
        }
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, locale);
        QFETCH(QString, screen);
        TestEnvironment env;
        Global::init();
        signIn();
        S::load(locale);
        const Screen tested = screens().value(screen);
        AppRoot root(testScreens(), tested.make());
        root.resize(1280, 800);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // Has to follow the exposure of the window, since it acts on the navigator's current
        // screen.
        tested.prepare(root);
        // Gives the screen time to settle after `prepare`, such as when the drawer has just been
        // opened.
        QTest::qWait(50);
        QVERIFY_ACCESSIBLE_NAMES(&root);
    }

    void homeTabsArePageTabsNamedInTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN");
    }

    void homeTabsArePageTabsNamedInTheLanguage()
    {
        QFETCH(QString, locale);
        TestEnvironment env;
        Global::init();
        signIn();
        S::load(locale);
        // Starts on tab 1, so the current tab is not simply the first one when its state is
        // checked below.
        AppRoot root(testScreens(), testScreens().mainPage(1, std::nullopt));
        root.resize(1280, 800);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));

        QStringList tabs;
        collectNames(QAccessible::queryAccessibleInterface(&root), QAccessible::PageTab, tabs);
        const S &s = S::current();
        // Comparing whole lists checks the number of tabs, their order and their language at once.
        QCOMPARE(tabs, (QStringList{s.exams(), s.paused(), s.history()}));

        QAccessibleInterface *tabList = nullptr;
        // A std::function, because the lambda has to call itself by name. It keeps the first tab
        // list it meets, and once that is set every further call returns at once.
        std::function<void(QAccessibleInterface *)> find = [&](QAccessibleInterface *element) {
            if (!element || tabList)
                return;
            if (element->role() == QAccessible::PageTabList)
                tabList = element;
            for (int i = 0; i < element->childCount(); ++i)
                find(element->child(i));
        };
        find(QAccessible::queryAccessibleInterface(&root));
        QVERIFY(tabList);
        // Qt's tab list marks its current tab with the focused state.
        QVERIFY(!tabList->child(0)->state().focused);
        // Index 1 is the tab that the screen was opened with; its two neighbours must not carry
        // the state.
        QVERIFY(tabList->child(1)->state().focused);
        QVERIFY(!tabList->child(2)->state().focused);
    }
};

QTEST_MAIN(TestScreenAccessibility)
#include "tst_screenaccessibility.moc"
