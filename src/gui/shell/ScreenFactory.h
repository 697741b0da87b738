#pragma once

#include <QString>

#include <optional>

class QWidget;

// The one place where the shell makes the screens it opens. A screen that is not built yet
// comes as a placeholder page; each feature replaces its function's body when it lands.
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

    // The screens of a run; each reads the run state in Global::initExam.
    static QWidget *testReadyPage();
    static QWidget *testMainPage();
    static QWidget *testReportsPage(qint64 takeSeconds);
};
