// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/RunListTab.h"

// The home screen's Paused tab: the paused runs, each with its progress and a play button that
// continues it.
class ExamPausedWidget : public RunListTab
{
    Q_OBJECT
public:
    explicit ExamPausedWidget(Screens &screens, std::optional<QString> filterUniqueCode = std::nullopt, QWidget *parent = nullptr);
};
