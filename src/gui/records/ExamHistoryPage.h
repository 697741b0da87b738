// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class DrawerHost;
class ProgressPanel;
class RunListPanel;
class Screens;

// "Test History": every stored run, paused and finished, newest first, with its status and start
// date; a paused run is continued and a finished one viewed, any row deleted after a confirmation.
// Above the list, the progress chart of the exams practised most recently with the study figures.
class ExamHistoryPage : public BasePage
{
    Q_OBJECT
public:
    explicit ExamHistoryPage(Screens &screens, QWidget *parent = nullptr);

    RunListPanel *panel() const { return m_panel; }
    ProgressPanel *progress() const { return m_progress; }
    DrawerHost *drawerHost() const { return m_drawerHost; }

    // The login check made on opening.
    void readCache();

protected:
    void initState() override;

private:
    RunListPanel *m_panel;
    ProgressPanel *m_progress;
    DrawerHost *m_drawerHost;
};
