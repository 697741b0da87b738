// SPDX-License-Identifier: GPL-3.0-or-later
// The answering steps of the run session (ExamSessionService.h).
#include "core/session/ExamSessionService.h"

// Carries the answering steps of the run session from a question position to the question object
// in the run. The views read through question and showQuestion, while each change goes through
// answer, which finds the question, runs one AnswerSteps function on it and emits answerChanged
// only if that function reports a change. Positions count from 0, and one outside the list gives
// null or false.
Questions *ExamSessionService::questionAt(qint64 position)
{
    const QuestionList &questions = m_run.exam.Questions;
    if (position < 0 || position >= questions.size())
        return nullptr;
    return questions.at(position).get();
}

ConstQuestionPtr ExamSessionService::question(qint64 position) const
{
    const QuestionList &questions = m_run.exam.Questions;
    if (position < 0 || position >= questions.size())
        return nullptr;
    return questions.at(position);
}

// Preparation writes into the same object that question then returns. It bypasses answer, so no
// answerChanged is emitted and running out of time does not stop it.
ConstQuestionPtr ExamSessionService::showQuestion(qint64 position)
{
    if (Questions *shown = questionAt(position))
        AnswerSteps::prepareShown(*shown, m_run.examimg_path);
    return question(position);
}

bool ExamSessionService::answer(qint64 position, const std::function<bool(Questions &)> &step)
{
    // Out of time, a live run keeps what it held at zero until it is submitted.
    if (m_run.isModify && m_visit.isTimeUp())
        return false;
    Questions *question = questionAt(position);
    // The null test comes first, so a step can rely on a real question. A step that returns false,
    // such as dropping a tile already placed, ends here without a signal.
    if (!question || !step(*question))
        return false;
    emit answerChanged(position);
    return true;
}

bool ExamSessionService::chooseChoice(qint64 position, int choiceIndex)
{
    return answer(position, [choiceIndex](Questions &q) { return AnswerSteps::chooseChoice(q, choiceIndex); });
}

bool ExamSessionService::toggleChoice(qint64 position, int choiceIndex)
{
    return answer(position, [choiceIndex](Questions &q) { return AnswerSteps::toggleChoice(q, choiceIndex); });
}

bool ExamSessionService::toggleArea(qint64 position, HotAreaList list, int areaIndex)
{
    return answer(position, [list, areaIndex](Questions &q) { return AnswerSteps::toggleArea(q, list, areaIndex); });
}

bool ExamSessionService::placeTile(qint64 position, int labelIndex, int targetIndex)
{
    return answer(position,
                  [labelIndex, targetIndex](Questions &q) { return AnswerSteps::placeTile(q, labelIndex, targetIndex); });
}

bool ExamSessionService::takeBackTiles(qint64 position)
{
    return answer(position, &AnswerSteps::takeBackTiles);
}

bool ExamSessionService::toggleMark(qint64 position)
{
    return answer(position, &AnswerSteps::toggleMark);
}
