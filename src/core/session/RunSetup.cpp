// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/RunSetup.h"

#include <algorithm>

qsizetype RunSetup::plannedCount() const
{
    // Held between 0 and the ranking's length: 10 asked of 7 ranked questions gives 7.
    if (missedOnly)
        return std::min<qsizetype>(std::max(0, missedCount), missedRanking.size());
    // Both ends count, so 11 to 20 gives 10; a reversed range gives 0.
    return std::max(0, rangeEnd - rangeStart + 1);
}

bool RunSetup::isWholeExam() const
{
    return !limited && !missedOnly && rangeStart == 1 && rangeEnd == offered;
}

TimeLimitPreference::Choice RunSetup::proposedLimit(const std::optional<QString> &uniqueCode) const
{
    if (isWholeExam())
        return TimeLimitPreference::load(uniqueCode, plannedCount());
    return {.timed = false, .minutes = TimeLimitPreference::proposedMinutes(plannedCount())};
}

QList<qsizetype> RunSetup::missedPositions() const
{
    return missedRanking.mid(0, plannedCount());
}

ExamSetting RunSetup::setting() const
{
    ExamSetting setting;
    setting.isRandom = random;
    setting.isShowanswer = showAnswers;
    // The missed questions become an exam of their own before the range is cut, so their range
    // starts again at 1.
    setting.rangeIndexStart = missedOnly ? 1 : rangeStart;
    setting.rangeIndexEnd = missedOnly ? plannedCount() : rangeEnd;
    if (limit.timed) {
        setting.timeLimitSec = qint64(limit.minutes) * 60;
        setting.remainingSec = setting.timeLimitSec;
    }
    // Left unset when empty, because InitExam::start takes any origin as the sign of a partial
    // run.
    if (!origin.isEmpty())
        setting.origin = origin;
    return setting;
}
