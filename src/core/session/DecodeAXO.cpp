#include "core/session/DecodeAXO.h"

#include "core/app/Global.h"

QCoro::Task<Exam> DecodeAXO()
{
    // A copy, so a reset of the run while decoding cannot pull the text away.
    const ExamHistory record = Global::initExam.examHistory;
    co_return co_await record.getFull_exam();
}
