/*
 * Combines two global flags, read afresh on each call.
 */
#include "gui/questions/AnswerVisibility.h"

#include "core/app/Global.h"
#include "core/session/AlwaysShowAnswer.h"

bool AnswerVisibility::visible()
{
    return Global::initExam.examSetting.isShowanswer || alwaysShowAnswer;
}
