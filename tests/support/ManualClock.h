// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/RunClock.h"

// The run clock of a test: it stands still until the test moves it on; the monotonic clock is
// back at the end of the scope. active() is the one in place, if any.
class ManualClock
{
public:
    // Stands at the time the run clock showed when it was put in place.
    ManualClock()
        : m_nowMs(RunClock::nowMs())
    {
        RunClock::setSource([this] { return m_nowMs; });
        activeClock() = this;
    }
    ~ManualClock()
    {
        RunClock::setSource({});
        activeClock() = nullptr;
    }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    static ManualClock *active() { return activeClock(); }

    void advanceMs(qint64 ms) { m_nowMs += ms; }
    void advance(qint64 seconds) { m_nowMs += seconds * 1000; }

private:
    static ManualClock *&activeClock()
    {
        static ManualClock *clock = nullptr;
        return clock;
    }

    qint64 m_nowMs;
};
