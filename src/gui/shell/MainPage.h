// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"
#include "gui/widgets/ShortcutTable.h"

#include <QStringList>

#include <optional>

class AppBar;
class DesktopDropTarget;
class DrawerHost;
class QToolButton;
class ScreenFactory;
class SwipePager;
class TabBand;

// The home screen: the imported exams, the paused runs and the finished runs in three tabs,
// the import action, the round add button and the drawer.
class MainPage : public BasePage
{
    Q_OBJECT
public:
    // `filterUniqueCode` limits the Paused and History tabs to one exam; Exams is never filtered.
    explicit MainPage(ScreenFactory &factory, int initialTab = 0, std::optional<QString> filterUniqueCode = std::nullopt,
                      QWidget *parent = nullptr);

    int initialTab() const { return m_initialTab; }
    const std::optional<QString> &filterUniqueCode() const { return m_filterUniqueCode; }
    QStringList tabTitles() const { return m_tabTitles; }
    int currentTab() const;
    void setCurrentTab(int index);
    DrawerHost *drawerHost() const { return m_drawerHost; }
    QList<const ShortcutTable *> shortcutTables() const override;
    DesktopDropTarget *dropTarget() const { return m_dropTarget; }

protected:
    void initState() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _buildTabPages();
    void _addTabShortcuts();
    void _openImport();
    // Opens the import screen on the first dropped file whose name ends in ".axo".
    void _handleDroppedFiles(const QStringList &paths);
    void placeAddButton();

    ScreenFactory &m_factory;
    int m_initialTab;
    std::optional<QString> m_filterUniqueCode;
    const QStringList m_tabTitles; // fetched once, when the screen is made
    AppBar *m_appBar;
    TabBand *m_tabBand;
    SwipePager *m_pager;
    DesktopDropTarget *m_dropTarget;
    QToolButton *m_addButton;
    DrawerHost *m_drawerHost;
    ShortcutTable m_keys;
};
