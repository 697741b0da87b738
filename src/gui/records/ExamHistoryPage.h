#pragma once

#include "gui/shell/BasePage.h"

class DrawerHost;
class RunListPanel;

// "Test History": every stored run, paused and finished, newest first, with its status and start
// date; a paused run is continued and a finished one viewed, any row deleted after a confirmation.
class ExamHistoryPage : public BasePage
{
    Q_OBJECT
public:
    explicit ExamHistoryPage(QWidget *parent = nullptr);

    RunListPanel *panel() const { return m_panel; }
    DrawerHost *drawerHost() const { return m_drawerHost; }

    // The login check made on opening.
    void readCache();

protected:
    void initState() override;

private:
    RunListPanel *m_panel;
    DrawerHost *m_drawerHost;
};
