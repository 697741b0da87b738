// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/DecodeAXO.h"

#include "core/session/ExamSessionService.h"

QCoro::Task<Exam> DecodeAXO()
{
    // A copy, so a reset of the run while decoding cannot pull the text away.
    const ExamHistory record = ExamSessionService::instance().run().examHistory;
    co_return co_await record.getFull_exam();
}
