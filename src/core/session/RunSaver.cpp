// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/RunSaver.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ExamRepository.h"

#include <QDebug>

QCoro::Task<bool> RunSaver::saveExamHistory(bool finished, qint64 elapsedSeconds)
{
    InitExam &run = ExamSessionService::instance().record();
    // A save that fails leaves the record as it was, so that trying again neither counts the
    // visit twice nor leaves a run marked finished that was never stored.
    const ExamHistory before = run.examHistory;
    const quint64 generation = run.recordGeneration();
    bool written = false;
    try {
        written = co_await writeRecord(finished, elapsedSeconds);
    } catch (...) {
        if (run.recordGeneration() == generation)
            run.examHistory = before;
        throw;
    }
    // A run saved again meanwhile keeps the newer save's record.
    co_return written;
}

QCoro::Task<bool> RunSaver::writeRecord(bool finished, qint64 elapsedSeconds)
{
    InitExam &run = ExamSessionService::instance().record();
    ExamSessionService::instance().setExamHistory(run.exam);
    const ExamScoringResult result = ExamScoringService().score(run.exam);

    ExamHistory &record = run.examHistory;
    if (finished) {
        record.not_finish = 0;
        record.incomplete_count = 0;
    } else {
        record.not_finish = 1;
        // The smallest count seen so far wins, so a continued run resumes at the furthest
        // question it had passed.
        const qint64 remaining = record.exam_count.value_or(0) - run.currentQuestion;
        if (!record.incomplete_count || *record.incomplete_count > remaining)
            record.incomplete_count = remaining;
    }

    // A timed run keeps its time left in its settings text; an untimed run's text stays as
    // written at the start.
    if (run.examSetting.isTimed()) {
        ExamSetting stored = ExamSetting::fromMap(record.examSetting());
        stored.timeLimitSec = run.examSetting.timeLimitSec;
        stored.remainingSec = run.examSetting.remainingSec;
        record.exam_setting = InitExam::settingText(stored);
    }

    const quint64 generation = run.recordGeneration();
    const quint64 claim = run.claimFullExam();
    EncryptUtils::initAes(AppSettings::current().examKey);
    const QString text = co_await AxoHandle::jsonEncodeAXO(run.exam);
    if (run.recordGeneration() != generation || !run.isCurrentFullExamClaim(claim)) {
        qDebug().noquote() << "save run: the run changed while it was being saved; this save stores nothing";
        co_return false;
    }

    record.full_exam = text;
    record.incorrect_count = result.incorrectCount;
    record.elapsed_sec = record.elapsed_sec.value_or(0) + elapsedSeconds;
    record.full_exam_is_saved = 1;

    const bool inserting = !(record.id && *record.id > 0);
    const qint64 written = co_await ExamRepository::instance().insertExamHistory(record);
    // Later saves of this run update the row instead of adding another one.
    if (inserting && written > 0 && run.recordGeneration() == generation)
        run.examHistory.id = written;
    if (finished && run.recordGeneration() == generation)
        keepOutcomes(inserting ? written : record.id.value_or(0), record, run.exam, result);
    co_return true;
}

// The run is stored by now; outcomes that cannot be kept are filled in when first needed.
void RunSaver::keepOutcomes(qint64 id, ExamHistory record, const Exam &exam, const ExamScoringResult &result)
{
    if (id <= 0)
        return;
    record.id = id;
    try {
        RunOutcomes::store(record, exam, result);
    } catch (const std::exception &error) {
        qDebug().noquote() << "save run: the question outcomes are not kept:" << error.what();
    }
}
