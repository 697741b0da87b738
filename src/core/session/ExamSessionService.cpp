#include "core/session/ExamSessionService.h"

#include "core/app/Global.h"

ExamSessionService &ExamSessionService::instance()
{
    static ExamSessionService service;
    return service;
}

void ExamSessionService::ready(const ReadyArguments &arguments)
{
    Global::initExam.ready(arguments.examHistory, arguments.examList);
}

void ExamSessionService::reset()
{
    Global::initExam.init();
}

void ExamSessionService::continueStart(const Exam &exam, const ExamSetting &setting)
{
    Global::initExam.continueStart(exam, setting);
}

void ExamSessionService::setExamHistory(const Exam &exam)
{
    Global::initExam.setExamhistory(exam);
}
