// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RunListTab.h"

#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "gui/records/RunListPanel.h"

#include <QTimer>
#include <QVBoxLayout>

RunListTab::RunListTab(Screens &screens, ListingQueries::Runs which, std::optional<QString> filterUniqueCode, RunRowDelegate::Style style,
                       QWidget *parent)
    : BasePage(screens, parent)
    , m_panel(new RunListPanel(screens, which, std::move(filterUniqueCode), style, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_panel, 3);
    // Checked once the tab stands in its screen.
    QTimer::singleShot(0, this, &RunListTab::readCache);
}

const std::optional<QString> &RunListTab::filterUniqueCode() const
{
    return m_panel->filterUniqueCode();
}

void RunListTab::setFilterUniqueCode(std::optional<QString> code)
{
    m_panel->setFilterUniqueCode(std::move(code));
}

void RunListTab::addAbove(QWidget *widget, int stretch)
{
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, widget, stretch);
}

void RunListTab::readCache()
{
    // A screen covered by another one by then (the event loop may turn late) leaves the
    // login check to the screen on top.
    if (onTop() && !LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
        pushLoginpage();
}
