// SPDX-License-Identifier: GPL-3.0-or-later
// The run session's workflow: a run built from its setup, the visit's clock, suspending,
// submitting and cancelling.
#include "core/session/ExamSessionService.h"

#include "core/exam/CodecError.h"
#include "core/l10n/S.h"
#include "core/session/ExamHandle.h"
#include "core/session/RunSaver.h"

#include <QCoroTimer>
#include <QDebug>

#include <chrono>

void ExamSessionService::openVisit()
{
    const bool live = m_run.isStart && m_run.isModify;
    m_visit.open(live, live && isTimed() ? std::optional<qint64>(secondsLeft()) : std::nullopt);
}

void ExamSessionService::tickClock()
{
    if (!m_run.isStart)
        return;
    const RunVisit::ClockStep step = m_visit.readClock();
    if (!step.changed)
        return;
    m_run.examSetting.remainingSec = step.secondsLeft;
    emit timeLeftChanged(step.secondsLeft);
    if (step.warning > 0)
        emit timeWarning(step.warning);
    if (step.timeUp) {
        m_visit.timeRanOut();
        emit timeUp();
    }
}

QCoro::Task<ExamSessionService::SaveOutcome> ExamSessionService::saveVisit(bool finished)
{
    // The time left as the clock has it now, however long ago the last tick was.
    if (const std::optional<qint64> left = m_visit.secondsLeft())
        m_run.examSetting.remainingSec = *left;
    const qint64 seconds = m_visit.elapsedSeconds();
    const qint64 unstored = m_visit.unstoredSeconds();
    const quint64 generation = m_run.recordGeneration();
    SaveOutcome outcome{.result = SaveOutcome::Result::NotStored, .failure = {}, .visitSeconds = seconds};
    try {
        if (co_await RunSaver::saveExamHistory(finished, unstored))
            outcome.result = SaveOutcome::Result::Stored;
        else
            outcome.failure = S::current().run_save_overtaken();
    } catch (const CodecError &error) {
        qDebug().noquote() << "save run failed: encoding:" << error.what();
        outcome.failure = S::current().run_save_failed_encoding();
    } catch (const std::exception &error) {
        qDebug().noquote() << "save run failed: database:" << error.what();
        outcome.failure = S::current().run_save_failed_database();
    }
    // A run replaced meanwhile has a visit of its own.
    if (m_run.recordGeneration() == generation)
        outcome.submitNow = m_visit.saveEnded(outcome.stored(), seconds);
    co_return outcome;
}

QCoro::Task<ExamSessionService::SaveOutcome> ExamSessionService::suspendRun()
{
    if (!m_visit.beginSuspend())
        co_return SaveOutcome{};
    co_return co_await saveVisit(false);
}

QCoro::Task<ExamSessionService::SaveOutcome> ExamSessionService::submitRun()
{
    if (!m_visit.beginFinish())
        co_return SaveOutcome{};
    const bool shownBefore = answerDisplay().revealed;
    setRevealed(false);
    const SaveOutcome outcome = co_await saveVisit(true);
    if (!outcome.stored())
        setRevealed(shownBefore);
    co_return outcome;
}

bool ExamSessionService::cancelRun()
{
    if (!m_visit.cancel())
        return false;
    reset();
    return true;
}

bool ExamSessionService::start(const Exam &offered, const RunSetup &setup)
{
    if (setup.missedOnly && setup.missedPositions().isEmpty())
        return false;
    // Only a whole-exam run's limit is remembered, and only once it differs from the offer.
    if (setup.isWholeExam() && setup.limit != TimeLimitPreference::load(offered.UniqueCode, setup.plannedCount()))
        TimeLimitPreference::save(offered.UniqueCode, setup.limit);
    ExamSetting setting = setup.setting();
    const Exam *source = &offered;
    if (setup.missedOnly) {
        readyMissed(offered, setup.missedPositions());
        source = &m_run.partial->exam;
        setting.origin = m_run.partial->origin;
    }
    // A fresh copy for each run: the run records its answers into its question objects, and a
    // second Start from the same screen must not begin with the first run's answers or cut list.
    Exam exam = source->clone();
    exam.Questions = ExamHandle().initExam(exam.Questions, setting.isRandom, setting.rangeIndexEnd, setting.rangeIndexStart);
    start(exam, setting);
    return true;
}

QCoro::Task<> ExamSessionService::keepForClose()
{
    // A save under way ends first: a submission or a suspension needs nothing more then.
    while (m_visit.isSaving())
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (m_visit.state() != RunVisit::State::Open)
        co_return;
    QCoro::Task<SaveOutcome> saving = suspendRun();
    const SaveOutcome outcome = co_await std::move(saving);
    if (!outcome.stored())
        qWarning().noquote() << "closing: the run is not stored:" << outcome.failure;
}
