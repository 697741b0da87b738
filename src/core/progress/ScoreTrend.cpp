// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/ScoreTrend.h"

#include "core/l10n/S.h"

#include <algorithm>

namespace {

constexpr double steadySlope = 0.25;

} // namespace

// Starts at size minus `window`, but not below 0: with 25 points and a window of 20 the loop
// begins at index 5, with 3 points at index 0.
QList<double> ScoreTrend::lastScores(const QList<ProgressPoint> &points)
{
    QList<double> scores;
    for (qsizetype i = std::max<qsizetype>(0, points.size() - window); i < points.size(); ++i)
        scores.append(points.at(i).score);
    return scores;
}

ScoreTrend::Direction ScoreTrend::direction(const QList<ProgressPoint> &points)
{
    const QList<double> scores = lastScores(points);
    const qsizetype n = scores.size();
    // One run has no slope: its variance would be 0 and the division below would fail. From two
    // runs on, the positions differ, so variance is above 0.
    if (n < 2)
        return Direction::Steady;
    const double meanX = double(n - 1) / 2.0;
    double meanY = 0;
    for (double score : scores)
        meanY += score;
    meanY /= double(n);
    double covariance = 0;
    double variance = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double dx = double(i) - meanX;
        covariance += dx * (scores.at(i) - meanY);
        variance += dx * dx;
    }
    // Scores 70, 72 and 71 give meanX 1, meanY 71, covariance 1 and variance 2, so a slope of 0.5
    // and Rising.
    const double slope = covariance / variance;
    if (slope > steadySlope)
        return Direction::Rising;
    if (slope < -steadySlope)
        return Direction::Falling;
    return Direction::Steady;
}

QString ScoreTrend::word(Direction direction)
{
    const S &s = S::current();
    switch (direction) {
    case Direction::Rising:
        return s.progress_rising();
    case Direction::Falling:
        return s.progress_falling();
    case Direction::Steady:
        break;
    }
    return s.progress_steady();
}

QString ScoreTrend::sparkline(const QList<double> &scores)
{
    static const char16_t blocks[] = u"▁▂▃▄▅▆▇█";
    QString line;
    for (double score : scores) {
        // Each block spans 12.5 points: 66.67 gives level 5. A score of 100 gives 8, which the
        // clamp brings back to the last block.
        const int level = std::clamp(int(score / 12.5), 0, 7);
        line.append(QChar(blocks[level]));
    }
    return line;
}
