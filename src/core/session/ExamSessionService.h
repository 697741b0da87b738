// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/session/AnswerSteps.h"
#include "core/session/InitExam.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The one owner of the current run: it holds the run state (an InitExam, read by everyone through
// run() or Global::initExam) and is the only code that changes it. Screens prepare, start,
// continue, review and move the run through these operations and follow its signals.
class ExamSessionService : public QObject
{
    Q_OBJECT
public:
    // ready({.examList = row}) or ready({.examHistory = row}).
    struct ReadyArguments
    {
        std::optional<ExamHistory> examHistory = std::nullopt;
        std::optional<ExamList> examList = std::nullopt;
    };

    // How answers show on the runner's page. pinned: the setup's Show Answer switch, or a
    // review: answers stay visible for the whole visit and the eye changes nothing. revealed:
    // the eye's state (the run's examSetting.isShowanswer). visible: what the views show.
    struct AnswerDisplay
    {
        bool pinned = false;
        bool revealed = false;
        bool visible = false;
        bool operator==(const AnswerDisplay &) const = default;
    };

    static ExamSessionService &instance();

    const InitExam &run() const { return m_run; }

    // The run's title ("<exam code> Test"), its question count and the position of the shown
    // question (from 0).
    QString title() const { return m_run.examTitle; }
    qint64 questionCount() const { return m_run.examHistory.exam_count.value_or(0); }
    qint64 position() const { return m_run.currentQuestion; }
    // The directory of the run's pictures.
    QString imageDirectory() const { return m_run.examimg_path; }
    bool isStarted() const { return m_run.isStart; }
    // A live run records answers; a review only shows them.
    bool isLive() const { return m_run.isModify; }
    // A timed run counts down from its limit; its seconds left (0 for an untimed run).
    bool isTimed() const { return m_run.examSetting.isTimed(); }
    qint64 secondsLeft() const { return m_run.examSetting.remainingSec.value_or(0); }
    qint64 timeLimitSeconds() const { return m_run.examSetting.timeLimitSec.value_or(0); }

    // Forgets the run and prepares a new one from an imported exam's row, or the visit of a
    // stored run from its record.
    void ready(const ReadyArguments &arguments);
    // Prepares a new run of the exam's row holding only the questions the current run scored
    // incorrect, answers cleared, in its order (offered shuffled again when it was random).
    // Gives how many questions it holds.
    qsizetype readyRetry(const ExamList &row);
    // Limits the prepared run to the questions of the exam at the ranking's positions.
    void readyMissed(const Exam &exam, const QList<qsizetype> &positions);
    // Back to the idle state: every run forgotten (the last exam row kept).
    void reset();
    // The state of a fresh start: reset, and the last exam row forgotten too.
    void clear();
    // Begins a new run with the question list cut by ExamHandle.
    void start(const Exam &exam, const ExamSetting &setting);
    // Begins a new visit of a stored run with its decoded copy and settings.
    void continueStart(const Exam &exam, const ExamSetting &setting);
    // Prepares the visit of a stored run, decodes its stored copy off the UI thread and continues
    // it, unless stillWanted (asked after the decoding) says that the caller is gone. Gives
    // whether the run was continued; decoding errors reach the caller. whileDecoding runs on
    // this thread once the decoding has started, for work that needs no exam.
    QCoro::Task<bool> openStored(ExamHistory record, std::function<bool()> stillWanted = {},
                                 std::function<void()> whileDecoding = {});
    // Stamps the record from the run exam before a save.
    void setExamHistory(const Exam &exam);

    // The runner opens: a live run keeps answers shown throughout when it started with them
    // shown; a review shows every answer throughout.
    void beginVisit();
    // The report opens: the run becomes a review from its first question.
    void enterReview();
    // The review's Exit: answers hidden and no longer kept shown.
    void leaveReview();
    // Moves to the question at index; moving hides a revealed answer unless it is pinned.
    void goTo(qint64 index);

    AnswerDisplay answerDisplay() const;
    // The setup's Show Answer switch.
    void pinAnswers(bool pinned);
    // The eye: shows or hides the answer, unless it is pinned.
    void toggleAnswer();
    // Sets the eye's state whatever the pin (a finishing save hides it, a failed one restores it).
    void setRevealed(bool revealed);

    // One second of a live timed run passes (the runner's clock calls it every second; tests
    // call it themselves): the time left goes down, warns at 5 minutes and at 1 minute, and
    // says when the time is up. Nothing happens to an untimed run, a review or a run at 0.
    void tickClock();

    // Answering. The question views read the question at a position through question() and ask
    // for each change with one of these steps; every step that changes the question signals
    // answerChanged(position), on which the views repaint, and gives true. A position outside
    // the run changes nothing; nor does placing a tile already placed (until the tiles are taken
    // back).
    ConstQuestionPtr question(qint64 position) const;
    // The question a view is about to show, first prepared as shown questions are
    // (AnswerSteps::prepareShown: a drag-and-drop picture's ids); null outside the run.
    ConstQuestionPtr showQuestion(qint64 position);
    bool chooseChoice(qint64 position, int choiceIndex);
    bool toggleChoice(qint64 position, int choiceIndex);
    bool toggleArea(qint64 position, HotAreaList list, int areaIndex);
    bool placeTile(qint64 position, int labelIndex, int targetIndex);
    bool takeBackTiles(qint64 position);
    bool toggleMark(qint64 position);

signals:
    // The run was prepared, started, continued, reviewed or reset.
    void runChanged();
    void positionChanged(qint64 position);
    void answerDisplayChanged();
    // The answer (or the mark) of the question at position changed.
    void answerChanged(qint64 position);
    // The countdown of a timed run.
    void timeLeftChanged(qint64 secondsLeft);
    void timeWarning(qint64 secondsLeft);
    void timeUp();

private:
    friend class RunSaver;
    ExamSessionService() = default;
    InitExam &record() { return m_run; }
    void setAnswerDisplay(bool pinned, bool revealed);
    Questions *questionAt(qint64 position);
    bool answer(qint64 position, const std::function<bool(Questions &)> &step);

    InitExam m_run;
    // Kept across resets: the setup screen sets it on opening, the runner on opening.
    bool m_pinned = false;
};
