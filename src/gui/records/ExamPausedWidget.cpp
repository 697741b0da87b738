// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamPausedWidget.h"

// Sets up a run list on the paused-runs query and paused row style; RunListTab does everything
// else.
ExamPausedWidget::ExamPausedWidget(Screens &screens, std::optional<QString> filterUniqueCode, QWidget *parent)
    : RunListTab(screens, ListingQueries::Runs::Paused, std::move(filterUniqueCode), RunRowDelegate::Style::Paused, parent)
{
    setObjectName(QStringLiteral("ExamPausedWidget"));
}
