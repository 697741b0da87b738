// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/session/FinishedRun.h"
#include "core/session/AnswerSteps.h"
#include "core/session/InitExam.h"
#include "core/session/RunSetup.h"
#include "core/session/RunVisit.h"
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
    // Prepares a new run of the exam's row holding only the questions the finished run scored
    // incorrect, answers cleared, in its order (offered shuffled again when it was random).
    // Gives how many questions it holds.
    qsizetype readyRetry(const ExamList &row, const FinishedRun &finished);
    // An own copy of the current run, for a score report to keep.
    FinishedRun finishedRun() const;
    // The finished run shown again as a review, at `position`: the report's Exam Details and
    // Review wrong answers, however often the candidate went elsewhere meanwhile.
    void review(const FinishedRun &finished, qint64 position = 0);
    // Limits the prepared run to the questions of the exam at the ranking's positions.
    void readyMissed(const Exam &exam, const QList<qsizetype> &positions);
    // Back to the idle state: every run forgotten (the last exam row kept).
    void reset();
    // The state of a fresh start: reset, and the last exam row forgotten too.
    void clear();
    // Begins a new run with the question list cut by ExamHandle.
    void start(const Exam &exam, const ExamSetting &setting);
    // Begins the run the setup screen chose of the offered questions (the exam's, or the
    // prepared retry's), each run on a fresh copy of them; remembers the time limit of a
    // whole-exam run for the exam. False when nothing can be started (no missed questions).
    bool start(const Exam &offered, const RunSetup &setup);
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

    // Reads the run clock (the runner's timer asks every second; the timer counts nothing
    // itself): the time left of a live timed run follows the clock, warns at 5 minutes and at
    // 1 minute, and says when the time is up. Nothing happens to an untimed run, a review or a
    // run at 0.
    void tickClock();

    // The visit of the run (RunVisit): opened by start, continueStart and beginVisit.
    const RunVisit &visit() const { return m_visit; }
    // The seconds of this visit on the run clock.
    qint64 visitSeconds() const { return m_visit.elapsedSeconds(); }
    // Answers are taken by a live run that is neither being saved, nor over, nor out of time.
    bool acceptsAnswers() const { return m_visit.acceptsAnswers(); }

    // What a suspension or a submission came to.
    struct SaveOutcome
    {
        enum class Result {
            Refused,   // not now: a save is under way, the run is not live, or it is over
            Stored,    // the row holds the run
            NotStored, // the save failed or was overtaken by a change of the run: failure says why
        };
        Result result = Result::Refused;
        QString failure;
        // The time ran out while the run was being suspended: it is to be submitted now.
        bool submitNow = false;
        // The seconds of this visit the save held.
        qint64 visitSeconds = 0;
        bool stored() const { return result == Result::Stored; }
    };
    // Stores the live run as paused, with this visit's seconds and its time left.
    QCoro::Task<SaveOutcome> suspendRun();
    // Stores the live run as finished, the answer hidden meanwhile (shown again when the save
    // fails). The one way a run is finished: Submit, End Exam and the time running out.
    QCoro::Task<SaveOutcome> submitRun();
    // Cancel Exam: the live run is forgotten unstored; false while a save is under way.
    bool cancelRun();
    // The program closes (the window's close, logout, a quit signal): a save under way ends,
    // then a live run is stored as Suspend stores it.
    QCoro::Task<> keepForClose();
    // Whether closing now would have a live run or a save under way to keep.
    bool hasRunToKeep() const { return m_visit.state() == RunVisit::State::Open || m_visit.isSaving(); }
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
    void openVisit();
    QCoro::Task<SaveOutcome> saveVisit(bool finished);
    Questions *questionAt(qint64 position);
    bool answer(qint64 position, const std::function<bool(Questions &)> &step);

    InitExam m_run;
    RunVisit m_visit;
    // Kept across resets: the setup screen sets it on opening, the runner on opening.
    bool m_pinned = false;
};
