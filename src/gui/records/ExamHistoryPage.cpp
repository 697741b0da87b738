#include "gui/records/ExamHistoryPage.h"

#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/l10n/S.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/DrawerHost.h"
#include "gui/shell/MyDrawer.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

ExamHistoryPage::ExamHistoryPage(QWidget *parent)
    : BasePage(parent)
    , m_panel(new RunListPanel(ListingQueries::Runs::All, std::nullopt, RunRowDelegate::Style::HistoryPage, this))
    , m_drawerHost(nullptr)
{
    setObjectName(QStringLiteral("ExamHistoryPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("ExamHistoryPage { background: @surface; }"));
    const S &s = S::current();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new AppBar(s.test_history(), this);
    QToolButton *menu = bar->setLeading(MaterialIcons::menu, QStringLiteral("drawerButton"), s.tooltip_open_menu());
    QToolButton *import = bar->addAction(MaterialIcons::importExport, QStringLiteral("importAction"), s.import_exam_file());
    import->setAccessibleName(s.import_exam_file());
    connect(import, &QToolButton::clicked, this, [this] { pushPage(ScreenFactory::importLocalPage(std::nullopt)); });
    column->addWidget(bar);
    column->addWidget(m_panel, 1);

    m_drawerHost = new DrawerHost(new MyDrawer, this);
    connect(menu, &QToolButton::clicked, m_drawerHost, &DrawerHost::open);
}

void ExamHistoryPage::initState()
{
    readCache();
}

void ExamHistoryPage::readCache()
{
    // A screen covered by another one by then (the event loop may turn late) leaves the
    // login check to the screen on top.
    if (onTop() && !LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
        pushLoginpage();
}
