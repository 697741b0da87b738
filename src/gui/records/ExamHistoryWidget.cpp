// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamHistoryWidget.h"

#include "gui/records/ProgressPanel.h"
#include "gui/records/RecordListBody.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"

// Adds a progress chart above the list of finished runs. Whenever the list has loaded,
// showProgress() hands its rows to the chart, and a review requested there is opened by the list.
ExamHistoryWidget::ExamHistoryWidget(Screens &screens, std::optional<QString> filterUniqueCode, QWidget *parent)
    : RunListTab(screens, ListingQueries::Runs::Finished, std::move(filterUniqueCode), RunRowDelegate::Style::Finished, parent)
    , m_progress(new ProgressPanel(false, this))
{
    setObjectName(QStringLiteral("ExamHistoryWidget"));
    addAbove(m_progress, 2);
    connect(panel(), &RunListPanel::loaded, this, &ExamHistoryWidget::showProgress);
    connect(m_progress, &ProgressPanel::reviewRequested, panel(), &RunListPanel::openRun);
    // The first rows may be read before this tab was made whole.
    if (!panel()->body()->isLoading())
        showProgress();
}

void ExamHistoryWidget::showProgress()
{
    // The chart is filled only for a filter that names an exam; a missing or empty code clears it,
    // though the list may have rows.
    const std::optional<QString> &code = filterUniqueCode();
    if (code && !code->isEmpty())
        m_progress->setRows(panel()->model()->rows());
    else
        m_progress->clear();
}
