// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionPagerController.h"

#include "core/session/ExamSessionService.h"

// Passes each position change of the session on as a page request, narrowed from 64 bits to int;
// page() reads the session and stores nothing.
QuestionPagerController::QuestionPagerController(ExamSessionService &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    connect(&m_session, &ExamSessionService::positionChanged, this,
            [this](qint64 position) { emit pageRequested(int(position)); });
}

int QuestionPagerController::page() const
{
    return int(m_session.position());
}
