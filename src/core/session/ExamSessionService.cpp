// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"

#include "core/mistakes/PartialRunBuilder.h"
#include "core/session/DecodeAXO.h"

#include <algorithm>

// Owns the single current run and moves it between prepared, started, reviewed and idle. Preparing
// or forgetting a run closes the visit before the run state is initialised; starting or continuing
// fills the run and then opens a visit. Signals go out after the state is written, so a slot that
// reads run() sees the new values. Whether answers show depends on the pin held here together with
// the run's isShowanswer setting.
ExamSessionService &ExamSessionService::instance()
{
    static ExamSessionService service;
    return service;
}

void ExamSessionService::ready(const ReadyArguments &arguments)
{
    m_visit.close();
    m_run.init();
    m_run.ready(arguments.examHistory, arguments.examList);
    emit runChanged();
}

qsizetype ExamSessionService::readyRetry(const ExamList &row, const FinishedRun &finished)
{
    PartialRun retry;
    retry.exam = PartialRunBuilder::retryExam(finished.exam);
    retry.isRandom = finished.setting.isRandom;
    retry.origin = QStringLiteral("retry:") + finished.record.exam_test_uniquecode.value_or(QString());
    // Counted here because retry is moved from below.
    const qsizetype count = retry.exam.Questions.size();
    m_visit.close();
    m_run.init();
    m_run.ready(std::nullopt, row);
    m_run.partial = std::move(retry);
    emit runChanged();
    return count;
}

FinishedRun ExamSessionService::finishedRun() const
{
    // The exam is cloned because copies of a question list share their question objects; later
    // answers would otherwise show up in the report's copy.
    return {.record = m_run.examHistory, .exam = m_run.exam.clone(), .setting = m_run.examSetting, .examList = m_run.examlist};
}

void ExamSessionService::review(const FinishedRun &finished, qint64 position)
{
    m_visit.close();
    m_run.init();
    m_run.examlist = finished.examList;
    m_run.ready(finished.record, std::nullopt);
    // A second clone keeps the finished run unchanged by whatever the review writes into its
    // questions, so it can be reviewed again.
    m_run.continueStart(finished.exam.clone(), finished.setting);
    m_run.isModify = false;
    // With 10 questions, position 12 becomes 9. The inner max keeps the upper bound at 0 for an
    // empty exam, since std::clamp needs a range that is not reversed.
    m_run.currentQuestion = std::clamp<qint64>(position, 0, std::max<qint64>(0, finished.exam.Questions.size() - 1));
    openVisit();
    emit runChanged();
    emit positionChanged(m_run.currentQuestion);
}

// Unlike readyRetry, this neither closes the visit nor initialises the run; it adds the picked
// questions to the run already prepared, so ready has to come first.
void ExamSessionService::readyMissed(const Exam &exam, const QList<qsizetype> &positions)
{
    PartialRun missed;
    missed.exam = PartialRunBuilder::pick(exam, positions);
    missed.origin = QStringLiteral("missed:") + QString::number(positions.size());
    m_run.partial = std::move(missed);
    emit runChanged();
}

void ExamSessionService::reset()
{
    m_visit.close();
    m_run.init();
    emit runChanged();
}

void ExamSessionService::clear()
{
    m_visit.close();
    m_run.init();
    // Dropped separately because reset, which runs the same init, keeps the exam row.
    m_run.examlist.reset();
    emit runChanged();
}

void ExamSessionService::start(const Exam &exam, const ExamSetting &setting)
{
    m_run.start(exam, setting);
    openVisit();
    emit runChanged();
}

void ExamSessionService::continueStart(const Exam &exam, const ExamSetting &setting)
{
    m_run.continueStart(exam, setting);
    openVisit();
    emit runChanged();
}

QCoro::Task<bool> ExamSessionService::openStored(ExamHistory record, std::function<bool()> stillWanted,
                                                  std::function<void()> whileDecoding)
{
    // DecodeAXO reads the record from the current run, so the run must be prepared before decoding
    // starts.
    ready({.examHistory = record});
    const ExamSetting setting = ExamSetting::fromMap(record.examSetting());
    QCoro::Task<Exam> decoding = DecodeAXO(); // on a worker thread from here
    if (whileDecoding)
        whileDecoding();
    const Exam exam = co_await std::move(decoding);
    // The caller may have gone during the await. Returning here leaves the run prepared but not
    // started.
    if (stillWanted && !stillWanted())
        co_return false;
    continueStart(exam, setting);
    co_return true;
}

void ExamSessionService::setExamHistory(const Exam &exam)
{
    m_run.setExamhistory(exam);
}

void ExamSessionService::beginVisit()
{
    openVisit();
    // A live run that starts with answers shown is pinned as well, or the first goTo would hide
    // them.
    if (m_run.isModify)
        setAnswerDisplay(m_run.examSetting.isShowanswer, m_run.examSetting.isShowanswer);
    else
        setAnswerDisplay(true, true);
}

void ExamSessionService::enterReview()
{
    m_run.currentQuestion = 0;
    m_run.isModify = false;
    emit runChanged();
    emit positionChanged(0);
}

void ExamSessionService::leaveReview()
{
    // The pin outlives a reset of the run, so it has to be cleared explicitly.
    setAnswerDisplay(false, false);
}

void ExamSessionService::goTo(qint64 index)
{
    // The index is stored unchecked; question() gives null for one outside the list.
    m_run.currentQuestion = index;
    if (!m_pinned)
        m_run.examSetting.isShowanswer = false;
    emit answerDisplayChanged();
    emit positionChanged(index);
}

ExamSessionService::AnswerDisplay ExamSessionService::answerDisplay() const
{
    const bool revealed = m_run.examSetting.isShowanswer;
    return {.pinned = m_pinned, .revealed = revealed, .visible = m_pinned || revealed};
}

void ExamSessionService::pinAnswers(bool pinned)
{
    m_pinned = pinned;
    emit answerDisplayChanged();
}

void ExamSessionService::toggleAnswer()
{
    if (!m_pinned)
        setRevealed(!m_run.examSetting.isShowanswer);
}

void ExamSessionService::setRevealed(bool revealed)
{
    m_run.examSetting.isShowanswer = revealed;
    emit answerDisplayChanged();
}

// Writes both values before the one signal, so no listener sees a new pin with an old revealed
// state.
void ExamSessionService::setAnswerDisplay(bool pinned, bool revealed)
{
    m_pinned = pinned;
    m_run.examSetting.isShowanswer = revealed;
    emit answerDisplayChanged();
}
