// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/DownloadfilesPage.h"

#include "core/l10n/S.h"
#include "gui/records/ExamListPanel.h"
#include "gui/shell/DrawerHost.h"
#include "gui/shell/MyDrawer.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

DownloadfilesPage::DownloadfilesPage(QWidget *parent)
    : BasePage(parent)
    , m_panel(new ExamListPanel(ExamRowDelegate::Style::FileManager, this))
    , m_drawerHost(nullptr)
{
    setObjectName(QStringLiteral("DownloadfilesPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The class
    // name in the selector keeps the surface colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("DownloadfilesPage { background: @surface; }"));
    const S &s = S::current();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new AppBar(s.txt_downloads(), this);
    QToolButton *menu = bar->setLeading(MaterialIcons::menu, QStringLiteral("drawerButton"), s.tooltip_open_menu());
    QToolButton *home = bar->addAction(MaterialIcons::home, QStringLiteral("homeButton"), s.tooltip_home());
    connect(home, &QToolButton::clicked, this, &BasePage::pushHomepage);
    column->addWidget(bar);
    // The stretch of 1 gives the panel the height the bar leaves over.
    column->addWidget(m_panel, 1);

    // The host is not put in the column, so it takes no space from the bar and the panel. The menu
    // button was made earlier, but it can only be connected now that its receiver exists.
    m_drawerHost = new DrawerHost(new MyDrawer, this);
    connect(menu, &QToolButton::clicked, m_drawerHost, &DrawerHost::open);
}
