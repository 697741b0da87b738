// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/RunVisit.h"

#include "core/session/RunClock.h"
#include "core/session/RunCountdown.h"

#include <algorithm>
#include <utility>

void RunVisit::open(bool live, std::optional<qint64> leftSec)
{
    m_state = live ? State::Open : State::Review;
    m_save = Save::None;
    m_openedMs = RunClock::nowMs();
    m_storedSeconds = 0;
    m_leftAtOpen = live && leftSec ? std::optional<qint64>(std::max<qint64>(0, *leftSec)) : std::nullopt;
    m_lastLeft = m_leftAtOpen.value_or(0);
    // A run continued with nothing left starts with its time already up, so it takes no answers
    // and readClock reports no second time-up.
    m_timeUp = m_leftAtOpen && *m_leftAtOpen == 0;
    m_submitWhenSaved = false;
}

void RunVisit::close()
{
    m_state = State::Closed;
    m_save = Save::None;
    m_leftAtOpen.reset();
    m_timeUp = false;
    m_submitWhenSaved = false;
}

qint64 RunVisit::countedSeconds() const
{
    // Whole seconds only, so 1999 ms count as 1. Each reading measures from the opening, so
    // rounding never adds up over a visit.
    return std::max<qint64>(0, (RunClock::nowMs() - m_openedMs) / 1000);
}

qint64 RunVisit::elapsedSeconds() const
{
    return m_state == State::Closed ? 0 : countedSeconds();
}

std::optional<qint64> RunVisit::secondsLeft() const
{
    if (!m_leftAtOpen)
        return std::nullopt;
    if (m_timeUp)
        return 0;
    return std::max<qint64>(0, *m_leftAtOpen - countedSeconds());
}

RunVisit::ClockStep RunVisit::readClock()
{
    // The countdown goes on during a save, which is how the time can run out while a run is being
    // suspended.
    const bool counting = m_state == State::Open || m_state == State::Saving;
    if (!counting || !m_leftAtOpen || m_timeUp)
        return {};
    const qint64 left = *secondsLeft();
    if (left == m_lastLeft)
        return {};
    ClockStep step{.changed = true, .secondsLeft = left};
    // A stalled loop may pass a mark without landing on it: the lowest mark passed is told once.
    for (const qint64 mark : {RunCountdown::firstWarningSec, RunCountdown::lastWarningSec}) {
        // The marks go from high to low, so the later match replaces the earlier: a jump from 310
        // to 50 warns with 60 only. A jump straight to 0 gives no warning, just the time-up.
        if (m_lastLeft > mark && left <= mark && left > 0)
            step.warning = mark;
    }
    m_lastLeft = left;
    if (left == 0) {
        // Later readings stop at the check above, so the time-up is reported once.
        m_timeUp = true;
        step.timeUp = true;
    }
    return step;
}

bool RunVisit::beginSave(Save save)
{
    if (m_state != State::Open)
        return false;
    m_state = State::Saving;
    m_save = save;
    return true;
}

// Also at zero: a run whose submission failed can be kept, to be submitted on continuing.
bool RunVisit::beginSuspend()
{
    return beginSave(Save::Suspend);
}

bool RunVisit::beginFinish()
{
    return beginSave(Save::Finish);
}

bool RunVisit::cancel()
{
    // Refused during a save, so cancelRun cannot reset the record while it is being written.
    if (m_state != State::Open)
        return false;
    m_state = State::Cancelled;
    return true;
}

bool RunVisit::timeRanOut()
{
    m_timeUp = true;
    if (m_state == State::Saving) {
        if (m_save == Save::Suspend)
            m_submitWhenSaved = true;
        return false;
    }
    return m_state == State::Open;
}

bool RunVisit::saveEnded(bool stored, qint64 storedSeconds)
{
    if (m_state != State::Saving)
        return false;
    // Both are cleared before the outcome is looked at, so nothing of this save carries over into
    // the next one.
    const Save save = std::exchange(m_save, Save::None);
    const bool submit = std::exchange(m_submitWhenSaved, false);
    // These are the seconds read when the save began. If it began at 100 and ended at 103, the 3
    // seconds between remain unstored for the next save.
    if (stored)
        m_storedSeconds = storedSeconds;
    if (!stored) {
        // A failed save at zero leaves the run waiting for its submission.
        m_state = State::Open;
        return false;
    }
    if (save == Save::Finish) {
        m_state = State::Finished;
        return false;
    }
    if (submit) {
        // Open again rather than Suspended, because beginFinish accepts only an open visit.
        m_state = State::Open;
        return true;
    }
    m_state = State::Suspended;
    return false;
}
