// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ListingQueries.h"
#include "gui/navigation/BasePage.h"
#include "gui/records/RunRowDelegate.h"

#include <optional>

class RunListPanel;
class Screens;

// A run tab of the home screen: paused or finished runs, all or one exam's.
class RunListTab : public BasePage
{
    Q_OBJECT
public:
    RunListPanel *panel() const { return m_panel; }
    const std::optional<QString> &filterUniqueCode() const;
    // The home screen hands over a new filter: a different one reads the list again.
    void setFilterUniqueCode(std::optional<QString> code);
    // The login check: without an active login the screen is replaced by the login screen.
    void readCache();

protected:
    // Puts `widget` above the list, taking `stretch` parts of the height to the list's three.
    void addAbove(QWidget *widget, int stretch);

    RunListTab(Screens &screens, ListingQueries::Runs which, std::optional<QString> filterUniqueCode, RunRowDelegate::Style style,
               QWidget *parent);

private:
    RunListPanel *m_panel;
};
