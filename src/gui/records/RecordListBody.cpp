// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RecordListBody.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/CircularSpinner.h"
#include "gui/widgets/SlidableListView.h"

#include <QVBoxLayout>

// Switches between two stacked pages, a spinner and the list. The spinner page is added first,
// which makes it the current one, so a new body counts as loading until showList is called. Adding
// a page also hands its ownership to the stack, including the list passed in.
RecordListBody::RecordListBody(SlidableListView *list, QWidget *parent)
    : QStackedWidget(parent)
    , m_spinnerPage(new QWidget)
    , m_list(list)
{
    setObjectName(QStringLiteral("recordListBody"));
    auto *column = new QVBoxLayout(m_spinnerPage);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new CircularSpinner(ThemeRole::Primary, 24, 2), 0, Qt::AlignCenter);
    addWidget(m_spinnerPage);

    // The lambda captures the list itself rather than this body. Base is the palette role an item
    // view fills its viewport with.
    Theme::follow(m_list, [list = m_list] {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Theme::color(ThemeRole::ListBackground));
        list->setPalette(palette);
    });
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
    // The page shown is the only record of the state, so no flag can disagree with it.
    return currentWidget() == m_spinnerPage;
}
