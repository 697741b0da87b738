#include "gui/shell/ScreenFactory.h"

#include "core/l10n/S.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/language/Language.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/Indexpage.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/PlaceholderPage.h"

#include <QLabel>

namespace {

QWidget *placeholderTab(const QString &name)
{
    auto *label = new QLabel(QStringLiteral("%1: not available yet").arg(name));
    label->setObjectName(QStringLiteral("placeholderTab"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 14px;"));
    return label;
}

} // namespace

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

QWidget *ScreenFactory::language()
{
    return new Language;
}

QWidget *ScreenFactory::examListWidget()
{
    return placeholderTab(S::current().exams());
}

QWidget *ScreenFactory::examPausedWidget(std::optional<QString> filterUniqueCode)
{
    Q_UNUSED(filterUniqueCode)
    return placeholderTab(S::current().paused());
}

QWidget *ScreenFactory::examHistoryWidget(std::optional<QString> filterUniqueCode)
{
    Q_UNUSED(filterUniqueCode)
    return placeholderTab(S::current().history());
}

QWidget *ScreenFactory::importLocalPage(std::optional<QString> sourcePath)
{
    Q_UNUSED(sourcePath)
    return new PlaceholderPage(QStringLiteral("ImportLocalPage"), S::current().import_axo());
}

QWidget *ScreenFactory::examHistoryPage()
{
    return new PlaceholderPage(QStringLiteral("ExamHistoryPage"), S::current().test_history());
}

QWidget *ScreenFactory::downloadfilesPage()
{
    return new PlaceholderPage(QStringLiteral("DownloadfilesPage"), S::current().txt_downloads());
}

QWidget *ScreenFactory::memberCenter()
{
    return new MemberCenter;
}

QWidget *ScreenFactory::testReadyPage()
{
    return new TestReadyPage;
}

QWidget *ScreenFactory::testMainPage()
{
    return new TestMainPage;
}

QWidget *ScreenFactory::testReportsPage(qint64 takeSeconds)
{
    return new TestReportsPage(takeSeconds);
}
