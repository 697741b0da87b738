// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <numeric>

// Figures from rounds of timings.
namespace BenchTiming {

// The middle value (the upper one of an even count).
template<typename List>
double median(List values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template<typename List>
double mean(const List &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0.0) / double(values.size());
}

// The shortest of `rounds` runs of `work`.
inline double bestMilliseconds(int rounds, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace BenchTiming
