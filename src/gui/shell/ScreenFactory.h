// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/Screens.h"

#include <QString>

#include <optional>

class ExamSessionService;
class QWidget;

// The one place where the screens are made: made once in main with the services, it hands them
// and itself to every screen it builds.
class ScreenFactory final : public Screens
{
public:
    explicit ScreenFactory(ExamSessionService &session);

    ExamSessionService &session() override { return m_session; }

    QWidget *indexpage();
    QWidget *mainPage(int initialTab = 0, std::optional<QString> filterUniqueCode = std::nullopt) override;
    QWidget *loginpage() override;
    QWidget *language();
    QWidget *appearancePage();

    // The three tabs of the home screen.
    QWidget *examListWidget();
    QWidget *examPausedWidget(std::optional<QString> filterUniqueCode);
    QWidget *examHistoryWidget(std::optional<QString> filterUniqueCode);

    QWidget *importLocalPage(std::optional<QString> sourcePath = std::nullopt) override;
    QWidget *examHistoryPage();
    QWidget *downloadfilesPage();
    QWidget *memberCenter() override;
    QWidget *about();
    QWidget *registerPage() override;
    QWidget *changePasswordStep1() override;
    QWidget *changePasswordStep2(QString newPassword) override;

    // The screens of a run; each follows the run through the session.
    QWidget *testReadyPage() override;
    QWidget *testMainPage(QWidget *navigator = nullptr, int navigatorFilter = 0) override;
    PreparedScreen *testMainPageFrame(QWidget *navigator) override;
    QWidget *testReportsPage(qint64 takeSeconds) override;
    QWidget *drawer() override;

private:
    ExamSessionService &m_session;
};
