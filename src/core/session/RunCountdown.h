// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class ExamHistory;

// The countdown of a timed run: what one second means for the time left, when the candidate is
// warned, and how the time left reads.
class RunCountdown
{
public:
    RunCountdown() = delete;

    static constexpr qint64 firstWarningSec = 300;
    static constexpr qint64 lastWarningSec = 60;

    enum class Step {
        Stopped,  // nothing left to count: the time is already up
        Counted,  // one second less
        Warning,  // one second less, and the time left is now a warning mark
        TimeUp,   // the last second has gone
    };

    // One second passes: secondsLeft goes down by one unless it is already 0.
    static Step tick(qint64 &secondsLeft);
    // The last minute: the clock shows that the time is nearly up.
    static bool isLastMinute(qint64 secondsLeft) { return secondsLeft < lastWarningSec; }
    // Minutes and seconds, the minutes unlimited: 90:00, 0:59.
    static QString minutesSeconds(qint64 seconds);

    // The time of a stored timed run: its limit, what was left at its last save, and so what it
    // used. Nothing for an untimed run or settings that cannot be read.
    struct StoredTime
    {
        qint64 limitSec = 0;
        qint64 leftSec = 0;
        qint64 usedSec() const { return limitSec - leftSec; }
    };
    static std::optional<StoredTime> storedTime(const ExamHistory &run);
};
