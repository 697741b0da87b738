// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountFormFrame.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"

#include <QScrollArea>
#include <QVBoxLayout>

// Builds a page in two phases: the constructor makes the app bar, the scroll area and an empty
// body, and finish() joins them once the caller has filled rows(). The page owns the widgets, so
// the frame itself may be a local variable.
AccountFormFrame::AccountFormFrame(QWidget *page, const QString &title, const QString &name, int topMargin)
{
    page->setAttribute(Qt::WA_StyledBackground);
    Theme::style(page, Component::surface);

    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_bar = new AppBar(title, page);
    m_bar->setCenterTitle(true);
    m_column->addWidget(m_bar);

    m_scroll = new QScrollArea(page);
    m_scroll->setObjectName(name + QStringLiteral("Scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QWidget(m_scroll);
    m_body->setObjectName(name + QStringLiteral("Body"));
    Theme::style(m_body, Component::surface);
    m_rows = new QVBoxLayout(m_body);
    m_rows->setContentsMargins(30, topMargin, 30, 24);
    m_rows->setSpacing(8);
}

void AccountFormFrame::finish()
{
    // Called last because QScrollArea wants the widget's layout in place before setWidget().
    m_scroll->setWidget(m_body);
    m_column->addWidget(m_scroll, 1);
}
