// SPDX-License-Identifier: GPL-3.0-or-later
#include "RisingClock.h"

#include <atomic>
#include <chrono>

// Gives the wall clock, or one more than the last value when the clock stands still or steps back:
// after 100, a reading of 98 gives 101.
qint64 RisingClock::microseconds()
{
    static std::atomic<qint64> last{0};
    const qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        // A failed exchange reloads previous, so the value is worked out afresh and two threads
        // never get the same one.
        next = qMax(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}
