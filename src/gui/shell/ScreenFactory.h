// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QWidget;
class TestMainPage;

// The one place where the screens are made.
class ScreenFactory
{
public:
    ScreenFactory() = delete;

    static QWidget *indexpage();
    static QWidget *mainPage(int initialTab = 0, std::optional<QString> filterUniqueCode = std::nullopt);
    static QWidget *loginpage();
    static QWidget *language();
    static QWidget *appearancePage();

    // The three tabs of the home screen.
    static QWidget *examListWidget();
    static QWidget *examPausedWidget(std::optional<QString> filterUniqueCode);
    static QWidget *examHistoryWidget(std::optional<QString> filterUniqueCode);

    static QWidget *importLocalPage(std::optional<QString> sourcePath = std::nullopt);
    static QWidget *examHistoryPage();
    static QWidget *downloadfilesPage();
    static QWidget *memberCenter();
    static QWidget *about();
    static QWidget *registerPage();
    static QWidget *changePasswordStep1();
    // The new password chosen in step 1 goes to step 2 and lives as long as that screen.
    static QWidget *changePasswordStep2(QString newPassword);

    // The screens of a run; each follows the run through ExamSessionService.
    static QWidget *testReadyPage();
    // Given the navigator it goes to, the runner is built in its place: moving a finished
    // screen there would resolve the fonts, palettes and style sheets of all its widgets again.
    // navigatorFilter: the filter the runner's navigator opens on.
    static QWidget *testMainPage(QWidget *navigator = nullptr, int navigatorFilter = 0);
    // The runner without its run, for a stored run still being decoded; TestMainPage::begin()
    // shows the run once it has been continued.
    static TestMainPage *testMainPageFrame(QWidget *navigator);
    static QWidget *testReportsPage(qint64 takeSeconds);
};
