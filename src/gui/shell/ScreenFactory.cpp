// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ScreenFactory.h"

#include "gui/about/AboutPage.h"
#include "gui/accounts/ChangePWdStep1.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/appearance/AppearancePage.h"
#include "gui/importing/ImportLocalPage.h"
#include "gui/language/Language.h"
#include "gui/records/DownloadfilesPage.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/ExamHistoryWidget.h"
#include "gui/records/ExamListWidget.h"
#include "gui/records/ExamPausedWidget.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/Indexpage.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/MyDrawer.h"

// Makes the program's screens and passes each of them this factory, so that a screen can make the
// next one itself. The methods return new objects and pass them no parent, so whoever asks for a
// screen has to see that it gets an owner. The session service is held by reference and must
// outlive the factory, which in turn must outlive the screens that keep a reference to it, as
// MainPage and MyDrawer do.
ScreenFactory::ScreenFactory(ExamSessionService &session)
    : m_session(session)
{
}

QWidget *ScreenFactory::indexpage()
{
    return new Indexpage(*this);
}

// A tab number outside 0 to 2 is accepted, since MainPage bounds it. An empty filter leaves the
// tabs unfiltered.
QWidget *ScreenFactory::mainPage(int initialTab, std::optional<QString> filterUniqueCode)
{
    return new MainPage(*this, initialTab, std::move(filterUniqueCode));
}

QWidget *ScreenFactory::loginpage()
{
    return new Loginpage(*this);
}

QWidget *ScreenFactory::appearancePage()
{
    return new AppearancePage(*this);
}

QWidget *ScreenFactory::language()
{
    return new Language(*this);
}

// The first of the three pages MainPage puts into its pager; the paused and history widgets
// follow. Their order there must match the order of the tab titles.
QWidget *ScreenFactory::examListWidget()
{
    return new ExamListWidget(*this);
}

QWidget *ScreenFactory::examPausedWidget(std::optional<QString> filterUniqueCode)
{
    return new ExamPausedWidget(*this, std::move(filterUniqueCode));
}

QWidget *ScreenFactory::examHistoryWidget(std::optional<QString> filterUniqueCode)
{
    return new ExamHistoryWidget(*this, std::move(filterUniqueCode));
}

// Without a path the screen opens with no file chosen beforehand, as from the add button or the
// drawer; a dropped file passes its path.
QWidget *ScreenFactory::importLocalPage(std::optional<QString> sourcePath)
{
    return new ImportLocalPage(*this, std::move(sourcePath));
}

// The history as a screen of its own, pushed from the drawer; examHistoryWidget makes the one
// inside the home screen's tab.
QWidget *ScreenFactory::examHistoryPage()
{
    return new ExamHistoryPage(*this);
}

QWidget *ScreenFactory::downloadfilesPage()
{
    return new DownloadfilesPage(*this);
}

QWidget *ScreenFactory::memberCenter()
{
    return new MemberCenter(*this);
}

QWidget *ScreenFactory::about()
{
    return new AboutPage(*this);
}

QWidget *ScreenFactory::registerPage()
{
    return new RegisterPage(*this);
}

QWidget *ScreenFactory::changePasswordStep1()
{
    return new ChangePWdStep1(*this);
}

// Taken by value and moved on, so the factory keeps no copy of the password.
QWidget *ScreenFactory::changePasswordStep2(QString newPassword)
{
    return new ChangePWdStep2(*this, std::move(newPassword));
}

QWidget *ScreenFactory::testReadyPage()
{
    return new TestReadyPage(*this);
}

QWidget *ScreenFactory::testMainPage(QWidget *navigator, int navigatorFilter)
{
    auto *page = new TestMainPage(*this, navigator);
    // Set before the page is returned, so the caller never holds one without the requested filter.
    page->setNavigatorFilter(navigatorFilter);
    return page;
}

PreparedScreen *ScreenFactory::testMainPageFrame(QWidget *navigator)
{
    // The WithoutRun tag picks a different constructor from the one testMainPage uses, and no
    // navigator filter is set here.
    return new TestMainPage(*this, navigator, TestMainPage::WithoutRun{});
}

QWidget *ScreenFactory::testReportsPage(qint64 takeSeconds)
{
    return new TestReportsPage(*this, takeSeconds);
}

// Each call makes a new drawer; MainPage asks for one in its constructor and hands it to its
// DrawerHost.
QWidget *ScreenFactory::drawer()
{
    return new MyDrawer(*this);
}
