// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSteps.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/MyDrawer.h"
#include "gui/widgets/SwipePager.h"
#include "gui/widgets/TabBand.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

using ScreenSteps::screenNames;

namespace {

// Timestamp::addMicros counts in microseconds. The 169 hours used below come to 608,400,000,000,
// so the arithmetic has to stay in 64 bits.
constexpr qint64 hourMicros = 3600LL * 1000 * 1000;

// Fills the user in memory without storing a profile, so a profile found in the preferences later
// was written by the screen under test. The default time gives an active login; pass an older one
// to test expiry.
void signIn(const Timestamp &lastLogin = Timestamp::now())
{
    Global::user.login = QStringLiteral("someone@example.com");
    Global::user.email = QStringLiteral("someone@example.com");
    Global::user.lastLogin = lastLogin;
}

} // namespace

// Builds the home screen inside an AppRoot and checks its login check, tabs, swiping, drawer and
// file drop. The screen acts on the global user while it is being set up, so each test that builds
// one creates its TestEnvironment and signs in before it. Screens opened from home are checked by
// the list of names on the navigator, bottom first.
class TestHomeScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Titles are compared as English text, and one load serves the whole class, so a test that
        // switches the locale has to switch it back.
        S::load(QStringLiteral("en"));
    }

    void expiredLoginIsReplacedByTheLoginScreenAtOnce()
    {
        TestEnvironment env;
        Global::init();
        // 169 hours is one hour more than seven days, and the login counts as expired.
        signIn(Timestamp::now().addMicros(-169 * hourMicros));
        AppRoot root(testScreens(), new MainPage(testScreens()));
        // No event loop runs between building the root and this line, so the replacement has to
        // happen during construction. The list has one entry because the home screen is not kept
        // below the login screen.
        QCOMPARE(screenNames(root.navigator()), QStringList{"Loginpage"});
    }

    void activeLoginMovesLastLoginAndStoresTheProfile()
    {
        TestEnvironment env;
        Global::init();
        // 100 hours is old enough to show a clear move of lastLogin, yet still within the
        // validity.
        const Timestamp old = Timestamp::now().addMicros(-100 * hourMicros);
        signIn(old);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        QCOMPARE(screenNames(root.navigator()), QStringList{"MainPage"});
        // The new time must lie more than 99 hours after the old one, that is, within about the
        // last hour. This leaves room for a slow run without needing the exact moment.
        QVERIFY(*Global::user.lastLogin > old.addMicros(99 * hourMicros));
        const auto stored = Global::prefs->getString(Global::profileKey);
        QVERIFY(stored.has_value());
        // Searches the raw stored text for the new time, so the test does not depend on the layout
        // of the profile.
        QVERIFY(stored->contains(Global::user.lastLogin->toText()));
    }

    void creationResetsTheRunState()
    {
        TestEnvironment env;
        signIn();
        // Puts a run in progress into the global state. The check that follows makes sure there is
        // something to reset, otherwise the test would pass without proving anything.
        RunSteps::continueAt(Exam{}, 7);
        QVERIFY(Global::initExam.isStart);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        QVERIFY(!Global::initExam.isStart);
        QCOMPARE(Global::initExam.currentQuestion, 0);
    }

    void layoutHasTitleTabsAndAddButton()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        // isVisible() is true only when the parents are shown too, so the buttons can be checked
        // only after the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QCOMPARE(home->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Quizmere"));
        QCOMPARE(home->tabTitles(), (QStringList{"Exams", "Paused", "History"}));
        auto *band = home->findChild<TabBand *>();
        QCOMPARE(band->height(), 48);
        QVERIFY(home->findChild<QToolButton *>(QStringLiteral("drawerButton"))->isVisible());
        QVERIFY(home->findChild<QToolButton *>(QStringLiteral("addButton"))->isVisible());
        // One page for each of the three tab titles; the tab index is used as the page index.
        QCOMPARE(home->findChild<SwipePager *>()->count(), 3);
    }

    void initialTabAndFilter_data()
    {
        QTest::addColumn<int>("initialTab");
        QTest::addColumn<QString>("filter");
        // An empty filter stands for no filter at all, which the test turns into an empty
        // optional.
        QTest::newRow("exams") << 0 << QString();
        QTest::newRow("history filtered") << 2 << "exam-1";
        QTest::newRow("paused filtered") << 1 << "exam-2";
    }

    void initialTabAndFilter()
    {
        QFETCH(int, initialTab);
        QFETCH(QString, filter);
        TestEnvironment env;
        signIn();
        // Stays without a value unless the row names a filter, so that "no filter" and "filter by
        // an empty code" remain different.
        std::optional<QString> code;
        if (!filter.isEmpty())
            code = filter;
        AppRoot root(testScreens(), new MainPage(testScreens(), initialTab, code));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QCOMPARE(home->currentTab(), initialTab);
        // The tab and the pager page must agree from the start, not only after the first change.
        QCOMPARE(home->findChild<SwipePager *>()->currentIndex(), initialTab);
        QCOMPARE(home->filterUniqueCode(), code);
        // In the first row this is already the current tab; the other two rows make the pager move
        // back from page 2 or 1.
        home->setCurrentTab(0);
        QCOMPARE(home->findChild<SwipePager *>()->currentIndex(), 0);
    }

    void tabTitlesStayAsFetchedAtCreation()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        S::load(QStringLiteral("de"));
        // Read while German is loaded, to show that the titles do not follow a later change of
        // locale.
        const QStringList titles = home->tabTitles();
        // English comes back before the comparison because a failing QCOMPARE returns at once and
        // would leave German loaded for the tests that follow.
        S::load(QStringLiteral("en"));
        QCOMPARE(titles, (QStringList{"Exams", "Paused", "History"}));
    }

    void swipeSidewaysMovesTheTab()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QWidget *page = home->findChild<SwipePager *>()->currentWidget();
        const QPoint start = page->rect().center();
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        // The pointer ends 200 pixels to the left and 10 up, so the movement is clearly sideways.
        // Moving left goes to the next tab, here from 0 to 1.
        QTest::mouseRelease(page, Qt::LeftButton, {}, start - QPoint(200, 10));
        QCOMPARE(home->currentTab(), 1);
        // The pager now shows another page, so the widget has to be fetched again; the old one is
        // no longer the current page.
        page = home->findChild<SwipePager *>()->currentWidget();
        QTest::mouseClick(page, Qt::LeftButton, {}, start); // a click is no swipe
        QCOMPARE(home->currentTab(), 1);
        // With this property set, the page keeps sideways drags for itself. The same movement that
        // changed the tab above must now leave it at 1 instead of going to 2.
        page->setProperty("claimsHorizontalDrag", true); // e.g. a slidable row
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        QTest::mouseRelease(page, Qt::LeftButton, {}, start - QPoint(200, 10));
        QCOMPARE(home->currentTab(), 1);
    }

    void importActionAndAddButtonPushTheImportScreen_data()
    {
        QTest::addColumn<QString>("button");
        // Both rows share one test, since the two buttons must lead to the same screen.
        QTest::newRow("app bar action") << "importAction";
        QTest::newRow("round add button") << "addButton";
    }

    void importActionAndAddButtonPushTheImportScreen()
    {
        QFETCH(QString, button);
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        QTest::mouseClick(root.navigator()->current()->findChild<QToolButton *>(button), Qt::LeftButton);
        // The import screen lies on top of home, so going back returns to the same home screen.
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ImportLocalPage"}));
    }

    void drawerEntriesPushTheirScreensAndTheDrawerStaysOpen_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        // This entry pushes a second home screen over the first, so MainPage appears twice in the
        // expected list.
        QTest::newRow("exams list") << "drawerExamsList" << "MainPage" << "Exams List";
        QTest::newRow("test history") << "drawerTestHistory" << "ExamHistoryPage" << "Test History";
        QTest::newRow("import") << "drawerImportExamFile" << "ImportLocalPage" << "Import Exam File";
        QTest::newRow("delete files") << "drawerDeleteAxoFiles" << "DownloadfilesPage" << "Delete Axo Files";
        QTest::newRow("language") << "drawerLanguage" << "Language" << "Language";
        QTest::newRow("appearance") << "drawerAppearance" << "AppearancePage" << "Appearance";
        QTest::newRow("member center") << "drawerMemberCenter" << "MemberCenter" << "Member Center";
        QTest::newRow("about") << "drawerAbout" << "AboutPage" << "About";
    }

    void drawerEntriesPushTheirScreensAndTheDrawerStaysOpen()
    {
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // The pointer stays usable after the push below, because home remains on the navigator's
        // stack under the new screen.
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QTest::mouseClick(home->findChild<QToolButton *>(QStringLiteral("drawerButton")), Qt::LeftButton);
        QVERIFY(home->drawerHost()->isOpen());
        auto *button = home->drawerHost()->findChild<QPushButton *>(entry);
        QVERIFY(button);
        // Trimmed, so that spaces around the text do not count as a difference.
        QCOMPARE(button->text().trimmed(), title);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", screen}));
        // Opening a screen does not close the drawer; it stays open on the covered home screen.
        QVERIFY(home->drawerHost()->isOpen());
        if (screen == QLatin1String("MainPage")) {
            // The second home screen starts fresh, at the first tab and without a filter, whatever
            // the first one shows.
            auto *second = qobject_cast<MainPage *>(root.navigator()->current());
            QCOMPARE(second->initialTab(), 0);
            QVERIFY(!second->filterUniqueCode().has_value());
        }
        root.navigator()->pop();
        QVERIFY(home->drawerHost()->isVisible()); // back on the home screen, drawer still open
    }

    void drawerClosesOnTheDimmedPartAndEscape()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        home->drawerHost()->open();
        // The point is 20 pixels from the right edge, on the part of the host beside the drawer. A
        // click there must close it.
        QTest::mouseClick(home->drawerHost(), Qt::LeftButton, {}, QPoint(home->width() - 20, 300));
        QVERIFY(!home->drawerHost()->isOpen());
        // Opened again so that Escape is tested on its own.
        home->drawerHost()->open();
        // The key goes straight to the host, so this does not depend on which widget has the
        // focus.
        QTest::keyClick(home->drawerHost(), Qt::Key_Escape);
        QVERIFY(!home->drawerHost()->isOpen());
    }

    void drawerHeaderText_data()
    {
        // A QVariant lets a row leave a field unset, which differs from setting it to an empty
        // text.
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name") << QVariant("Ann") << QVariant("ann@example.com") << "Ann";
        // An empty name counts like a missing one, and the email is shown in its place.
        QTest::newRow("empty name") << QVariant("") << QVariant("ann@example.com") << "ann@example.com";
        QTest::newRow("no name") << QVariant() << QVariant("ann@example.com") << "ann@example.com";
        // With neither name nor email the label is empty, and building the drawer must still work.
        QTest::newRow("neither") << QVariant() << QVariant() << "";
    }

    void drawerHeaderText()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, email);
        QFETCH(QString, shown);
        TestEnvironment env;
        if (name.isValid())
            Global::user.name = name.toString();
        if (email.isValid())
            Global::user.email = email.toString();
        // Built on its own, without a navigator or home screen. The user fields are set beforehand
        // so that the header can show them.
        MyDrawer drawer(testScreens());
        QCOMPARE(drawer.findChild<QLabel *>(QStringLiteral("drawerUserName"))->text(), shown);
    }

    void dropOpensTheFirstAxoFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        // The ending is matched without regard to case, so b.AXO counts, and a.txt in front of it
        // does not stop the search.
        QTest::newRow("second and third axo") << QStringList{"/tmp/a.txt", "/tmp/b.AXO", "/tmp/c.axo"} << "/tmp/b.AXO";
        QTest::newRow("no axo") << QStringList{"/tmp/a.txt", "/tmp/b.pdf"} << QString();
    }

    void dropOpensTheFirstAxoFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        DesktopDropTarget *target = home->dropTarget();

        // The drag events keep only a pointer to this object, so it must live until the last of
        // them has been sent.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the flag can be read on the next line without
        // waiting.
        QCoreApplication::sendEvent(target, &enter);
        // Holds for both rows: the flag is set even when none of the dragged files is an axo file.
        QVERIFY(target->isDragOver());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // The drop ends the drag whether or not a file was opened, so the flag must not stay set.
        QVERIFY(!target->isDragOver());
        // Without a fitting file home remains alone on the stack; otherwise one import screen is
        // pushed, even if several files would fit.
        if (opened.isEmpty())
            QCOMPARE(screenNames(root.navigator()), QStringList{"MainPage"});
        else
            QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ImportLocalPage"}));
    }

    void dragLeaveClearsTheFlag()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.axo"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(home->dropTarget(), &enter);
        QVERIFY(home->dropTarget()->isDragOver());
        QDragLeaveEvent leave;
        // Leaving without a drop is the other way a drag ends, and it must clear the flag too.
        QCoreApplication::sendEvent(home->dropTarget(), &leave);
        QVERIFY(!home->dropTarget()->isDragOver());
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_mainpage.moc"
