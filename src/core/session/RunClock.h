// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

// The time a run is measured on: milliseconds of a monotonic clock, which only goes forward and
// keeps counting while the event loop stalls (a slow disk, a stopped process). Timers only ask
// it again; they never count for it. Tests run the clock themselves through setSource.
class RunClock
{
public:
    RunClock() = delete;

    static qint64 nowMs();
    // The clock reads `source` from now on; an empty function puts the monotonic clock back.
    static void setSource(std::function<qint64()> source);
};
