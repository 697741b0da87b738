// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/RunListTab.h"

class ProgressPanel;

// The home screen's History tab: the finished runs, each with its score and an arrow button that
// opens it for review. Filtered to one exam, it shows the progress chart of that exam's scores
// with the study figures above the list.
class ExamHistoryWidget : public RunListTab
{
    Q_OBJECT
public:
    explicit ExamHistoryWidget(Screens &screens, std::optional<QString> filterUniqueCode = std::nullopt, QWidget *parent = nullptr);

    ProgressPanel *progress() const { return m_progress; }

private:
    void showProgress();

    ProgressPanel *m_progress;
};
