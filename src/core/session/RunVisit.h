// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

// One visit of the current run: its seconds and a timed run's countdown, both read from the run
// clock (RunClock), and where the visit stands. Finishing, suspending, cancelling and the time
// running out are steps of one state machine: each step says whether it may be taken now, and
// saveEnded says what follows a save.
//
//   Open --beginSuspend--> Saving(Suspend) --stored--> Suspended, or Saving(Finish) when the
//                                                      time ran out meanwhile
//                                          --failed--> Open
//   Open --beginFinish---> Saving(Finish)  --stored--> Finished
//                                          --failed--> Open
//   Open --cancel--------> Cancelled
//
// Once the time is up a live run takes no answers: it waits to be submitted with what it held
// at zero (acceptsAnswers), also after a failed save; suspended then, it is submitted on
// continuing.
class RunVisit
{
public:
    enum class State {
        Closed,    // no visit: nothing counts
        Review,    // a finished run shown: seconds count, no answers, nothing is saved
        Open,      // a live run taking answers
        Saving,    // a save under way (saving() says which)
        Suspended, // stored as paused: the visit is over
        Finished,  // stored as finished: the visit is over
        Cancelled, // left without being stored
    };
    enum class Save { None, Suspend, Finish };

    // The visit begins now: a live run (with its time left when it is timed), or a review.
    void open(bool live, std::optional<qint64> secondsLeft);
    void close();

    State state() const { return m_state; }
    Save saving() const { return m_save; }
    bool isSaving() const { return m_state == State::Saving; }
    bool isTimeUp() const { return m_timeUp; }
    bool acceptsAnswers() const { return m_state == State::Open && !m_timeUp; }

    // The seconds since the visit began, and those of them no save has stored yet.
    qint64 elapsedSeconds() const;
    qint64 unstoredSeconds() const { return elapsedSeconds() - m_storedSeconds; }
    // The time left of a timed live run now (0 once the time is up), else nothing.
    std::optional<qint64> secondsLeft() const;

    // What the countdown did since it was last read: the time left when it changed, the warning
    // mark it passed (300 or 60; 0 for none), whether the time has just run out.
    struct ClockStep
    {
        bool changed = false;
        qint64 secondsLeft = 0;
        qint64 warning = 0;
        bool timeUp = false;
    };
    ClockStep readClock();

    // Each gives whether the step is taken.
    bool beginSuspend();
    bool beginFinish();
    bool cancel();
    // The time has run out: true when the run is to be submitted now. During a suspension the
    // run is submitted once it has been stored; a finishing save under way is the submission.
    bool timeRanOut();

    // The save under way ended, stored or not; `storedSeconds` are the visit's seconds it held.
    // True when the run is to be submitted now: the time ran out during a suspension.
    bool saveEnded(bool stored, qint64 storedSeconds);

private:
    qint64 countedSeconds() const;
    bool beginSave(Save save);

    State m_state = State::Closed;
    Save m_save = Save::None;
    qint64 m_openedMs = 0;
    qint64 m_storedSeconds = 0;
    std::optional<qint64> m_leftAtOpen;
    qint64 m_lastLeft = 0;
    bool m_timeUp = false;
    bool m_submitWhenSaved = false;
};
