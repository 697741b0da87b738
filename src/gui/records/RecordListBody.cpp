#include "gui/records/RecordListBody.h"

#include "gui/records/RecordColors.h"
#include "gui/widgets/CircularSpinner.h"
#include "gui/widgets/SlidableListView.h"

#include <QVBoxLayout>

RecordListBody::RecordListBody(SlidableListView *list, QWidget *parent)
    : QStackedWidget(parent)
    , m_spinnerPage(new QWidget)
    , m_list(list)
{
    setObjectName(QStringLiteral("recordListBody"));
    auto *column = new QVBoxLayout(m_spinnerPage);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new CircularSpinner(RecordColors::green, 24, 2), 0, Qt::AlignCenter);
    addWidget(m_spinnerPage);

    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, RecordColors::listBackground);
    m_list->setPalette(palette);
    m_list->setAutoFillBackground(true);
    addWidget(m_list);
}

void RecordListBody::showSpinner()
{
    setCurrentWidget(m_spinnerPage);
}

void RecordListBody::showList()
{
    setCurrentWidget(m_list);
}

bool RecordListBody::isLoading() const
{
    return currentWidget() == m_spinnerPage;
}
