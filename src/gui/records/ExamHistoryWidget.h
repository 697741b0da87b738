#pragma once

#include "gui/records/RunListTab.h"

// The home screen's History tab: the finished runs, each with its score and an arrow button that
// opens it for review.
class ExamHistoryWidget : public RunListTab
{
    Q_OBJECT
public:
    explicit ExamHistoryWidget(std::optional<QString> filterUniqueCode = std::nullopt, QWidget *parent = nullptr);
};
