// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/ScreenFrame.h"
#include "gui/records/ExamHistoryPage.h"

#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/l10n/S.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Screens.h"
#include "gui/records/ProgressPanel.h"
#include "gui/records/RecordListBody.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

// Joins a progress chart and the list of all runs on one screen. The list does the reading: each
// time it reports its rows as loaded they are passed on to the chart, and a review requested in
// the chart goes back to the list, which opens the run. The login check is separate: initState()
// calls readCache(), which sends the user to the login page when the session is no longer active.
ExamHistoryPage::ExamHistoryPage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
    , m_panel(new RunListPanel(screens, ListingQueries::Runs::All, std::nullopt, RunRowDelegate::Style::HistoryPage, this))
    , m_progress(new ProgressPanel(true, this))
    , m_drawerHost(nullptr)
{
    setObjectName(QStringLiteral("ExamHistoryPage"));
    const S &s = S::current();
    ScreenFrame frame(this, s.test_history(), ScreenFrame::Leading::drawer);
    QVBoxLayout *column = frame.column();
    QToolButton *import = frame.bar()->addAction(MaterialIcons::importExport, QStringLiteral("importAction"), s.import_exam_file());
    import->setAccessibleName(s.import_exam_file());
    // The lambda captures only `this`, so it calls this->screens(): a bare `screens` would name
    // the constructor's parameter, which is not captured.
    connect(import, &QToolButton::clicked, this, [this] { pushPage(this->screens().importLocalPage(std::nullopt)); });
    // The stretch factors 2 and 3 share the height: of 500 spare pixels the chart would get about
    // 200, the list 300.
    column->addWidget(m_progress, 2);
    column->addWidget(m_panel, 3);
    connect(m_panel, &RunListPanel::loaded, m_progress, [this] { m_progress->setRows(m_panel->model()->rows()); });
    connect(m_progress, &ProgressPanel::reviewRequested, m_panel, &RunListPanel::openRun);
    // The first rows may have been read while the list was made.
    if (!m_panel->body()->isLoading())
        m_progress->setRows(m_panel->model()->rows());

    m_drawerHost = frame.addDrawer();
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
