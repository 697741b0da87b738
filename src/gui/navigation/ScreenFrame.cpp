// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/ScreenFrame.h"

#include "core/l10n/S.h"
#include "gui/navigation/BasePage.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Screens.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

// Puts the surface style, the column and the app bar on a page. The widgets are made as children
// of the page and the connections name the page or the drawer host, not the frame, so they go on
// working when the frame object itself is gone. The page must outlive the frame, which keeps plain
// pointers to it.
ScreenFrame::ScreenFrame(BasePage *page, const QString &title, Leading leading)
    : m_page(page)
    , m_column(new QVBoxLayout(page))
    , m_bar(new AppBar(title, page))
{
    page->setAttribute(Qt::WA_StyledBackground);
    Theme::style(page, Component::surface);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    const S &s = S::current();
    if (leading == Leading::back) {
        m_leading = m_bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"), s.tooltip_back());
        QObject::connect(m_leading, &QToolButton::clicked, page, &BasePage::popPage);
    } else {
        // Nothing is connected here, so the menu button does nothing until addDrawer() is called.
        m_leading = m_bar->setLeading(MaterialIcons::menu, QStringLiteral("drawerButton"), s.tooltip_open_menu());
    }
    m_column->addWidget(m_bar);
}

QToolButton *ScreenFrame::addHome()
{
    QToolButton *home = m_bar->addAction(MaterialIcons::home, QStringLiteral("homeButton"), S::current().tooltip_home());
    QObject::connect(home, &QToolButton::clicked, m_page, &BasePage::pushHomepage);
    return home;
}

DrawerHost *ScreenFrame::addDrawer()
{
    auto *host = new DrawerHost(m_page->screens().drawer(), m_page);
    // With Leading::back the same button already pops the page, so this belongs only to a frame
    // made with Leading::drawer.
    QObject::connect(m_leading, &QToolButton::clicked, host, &DrawerHost::open);
    return host;
}
