// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/RunClock.h"

#include <QElapsedTimer>

namespace {

std::function<qint64()> &source()
{
    static std::function<qint64()> given;
    return given;
}

qint64 monotonicMs()
{
    // Started once, at the first reading, so a value means something only as the difference from
    // another reading.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

qint64 RunClock::nowMs()
{
    // The source is looked up at each call, so a replacement takes effect immediately.
    return source() ? source()() : monotonicMs();
}

void RunClock::setSource(std::function<qint64()> given)
{
    source() = std::move(given);
}
