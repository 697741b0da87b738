#include "gui/records/ExamHistoryWidget.h"

ExamHistoryWidget::ExamHistoryWidget(std::optional<QString> filterUniqueCode, QWidget *parent)
    : RunListTab(ListingQueries::Runs::Finished, std::move(filterUniqueCode), RunRowDelegate::Style::Finished, parent)
{
    setObjectName(QStringLiteral("ExamHistoryWidget"));
}
