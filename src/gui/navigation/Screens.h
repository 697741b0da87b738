// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class ExamSessionService;
class PreparedScreen;
class QWidget;

// What a screen may open and the services the screens share, as the composition root hands
// them to every screen it makes (BasePage::screens()). A screen asks for the next screen here
// and never includes the header of a screen of another feature.
class Screens
{
public:
    virtual ~Screens() = default;

    // The one run session of the program.
    virtual ExamSessionService &session() = 0;

    virtual QWidget *mainPage(int initialTab = 0, std::optional<QString> filterUniqueCode = std::nullopt) = 0;
    virtual QWidget *loginpage() = 0;
    virtual QWidget *registerPage() = 0;
    virtual QWidget *memberCenter() = 0;
    virtual QWidget *changePasswordStep1() = 0;
    // The new password chosen in step 1 goes to step 2 and lives as long as that screen.
    virtual QWidget *changePasswordStep2(QString newPassword) = 0;
    virtual QWidget *importLocalPage(std::optional<QString> sourcePath = std::nullopt) = 0;
    virtual QWidget *testReadyPage() = 0;
    // Given the navigator it goes to, the runner is built in its place: moving a finished
    // screen there would resolve the fonts, palettes and style sheets of all its widgets again.
    // navigatorFilter: the filter the runner's navigator opens on.
    virtual QWidget *testMainPage(QWidget *navigator = nullptr, int navigatorFilter = 0) = 0;
    // The runner without its run, for a stored run still being decoded; begin() shows the run
    // once it has been continued.
    virtual PreparedScreen *testMainPageFrame(QWidget *navigator) = 0;
    virtual QWidget *testReportsPage(qint64 takeSeconds) = 0;
    // The side drawer that leads to the main screens.
    virtual QWidget *drawer() = 0;
};
