// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/ScreenFrame.h"
#include "gui/records/DownloadfilesPage.h"

#include "core/l10n/S.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/records/ExamListPanel.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

// Puts the exam list, in its file manager style, into a screen frame with a home button and a
// drawer. The list panel does the reading and deleting; the page only lays it out. The drawer host
// stays null until the frame adds the drawer at the end.
DownloadfilesPage::DownloadfilesPage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
    , m_panel(new ExamListPanel(ExamRowDelegate::Style::FileManager, this))
    , m_drawerHost(nullptr)
{
    setObjectName(QStringLiteral("DownloadfilesPage"));
    ScreenFrame frame(this, S::current().txt_downloads(), ScreenFrame::Leading::drawer);
    frame.addHome();
    frame.column()->addWidget(m_panel, 1);
    m_drawerHost = frame.addDrawer();
}
