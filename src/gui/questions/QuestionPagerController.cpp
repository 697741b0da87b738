// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionPagerController.h"

#include "core/session/ExamSessionService.h"

// Passes each position change of the run session on as a page request; it stores no page itself,
// so page() asks the session every time.
QuestionPagerController::QuestionPagerController(QObject *parent)
    : QObject(parent)
{
    connect(&ExamSessionService::instance(), &ExamSessionService::positionChanged, this,
            [this](qint64 position) { emit pageRequested(int(position)); });
}

int QuestionPagerController::page() const
{
    return int(ExamSessionService::instance().position());
}
