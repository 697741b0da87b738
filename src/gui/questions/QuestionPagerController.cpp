// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionPagerController.h"

QuestionPagerController::QuestionPagerController(QObject *parent)
    : QObject(parent)
{
}

void QuestionPagerController::jumpToPage(int page)
{
    m_page = page;
    emit pageRequested(page);
}
