// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class DrawerHost;
class ExamListPanel;
class Screens;

// The exam file manager ("Download Files"): every imported exam, each deleted with its runs, its
// stored file and its images by sliding its row open and confirming.
class DownloadfilesPage : public BasePage
{
    Q_OBJECT
public:
    explicit DownloadfilesPage(Screens &screens, QWidget *parent = nullptr);

    ExamListPanel *panel() const { return m_panel; }
    DrawerHost *drawerHost() const { return m_drawerHost; }

private:
    ExamListPanel *m_panel;
    DrawerHost *m_drawerHost;
};
