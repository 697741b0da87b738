// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ScreenFactory.h"

#include "core/l10n/S.h"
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

// Builds the screens with a plain new and returns them, nearly all as bare QWidget pointers, so
// callers need not include the header of a screen they open. Nothing is cached: two calls give two
// separate widgets, and the result belongs to the caller until a parent or navigator takes it.
// Arguments go straight to the constructor of the screen, and optional ones are moved on.
QWidget *ScreenFactory::indexpage()
{
    return new Indexpage;
}

QWidget *ScreenFactory::mainPage(int initialTab, std::optional<QString> filterUniqueCode)
{
    return new MainPage(initialTab, std::move(filterUniqueCode));
}

QWidget *ScreenFactory::loginpage()
{
    return new Loginpage;
}

QWidget *ScreenFactory::appearancePage()
{
    return new AppearancePage;
}

QWidget *ScreenFactory::language()
{
    return new Language;
}

QWidget *ScreenFactory::examListWidget()
{
    return new ExamListWidget;
}

QWidget *ScreenFactory::examPausedWidget(std::optional<QString> filterUniqueCode)
{
    return new ExamPausedWidget(std::move(filterUniqueCode));
}

QWidget *ScreenFactory::examHistoryWidget(std::optional<QString> filterUniqueCode)
{
    return new ExamHistoryWidget(std::move(filterUniqueCode));
}

QWidget *ScreenFactory::importLocalPage(std::optional<QString> sourcePath)
{
    return new ImportLocalPage(std::move(sourcePath));
}

QWidget *ScreenFactory::examHistoryPage()
{
    return new ExamHistoryPage;
}

QWidget *ScreenFactory::downloadfilesPage()
{
    return new DownloadfilesPage;
}

QWidget *ScreenFactory::memberCenter()
{
    return new MemberCenter;
}

QWidget *ScreenFactory::about()
{
    return new AboutPage;
}

QWidget *ScreenFactory::registerPage()
{
    return new RegisterPage;
}

QWidget *ScreenFactory::changePasswordStep1()
{
    return new ChangePWdStep1;
}

// Taken by value and moved on, so this function makes no further copy of the string.
QWidget *ScreenFactory::changePasswordStep2(QString newPassword)
{
    return new ChangePWdStep2(std::move(newPassword));
}

QWidget *ScreenFactory::testReadyPage()
{
    return new TestReadyPage;
}

QWidget *ScreenFactory::testMainPage(QWidget *navigator, int navigatorFilter)
{
    // Kept as its concrete type because setNavigatorFilter() is not part of QWidget. The filter is
    // set before the page is returned, so the caller gets it ready to open.
    auto *page = new TestMainPage(navigator);
    page->setNavigatorFilter(navigatorFilter);
    return page;
}

// Returns the concrete type, unlike the other functions here, because the caller still has to call
// begin() on it. The WithoutRun tag tells the constructor that there is no run to show yet.
TestMainPage *ScreenFactory::testMainPageFrame(QWidget *navigator)
{
    return new TestMainPage(navigator, TestMainPage::WithoutRun{});
}

QWidget *ScreenFactory::testReportsPage(qint64 takeSeconds)
{
    return new TestReportsPage(takeSeconds);
}
