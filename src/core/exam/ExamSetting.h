// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>

#include <optional>

// The settings of one run.
class ExamSetting
{
public:
    // A timed run's limit lies between one minute and ten hours.
    static constexpr qint64 shortestLimitSec = 60;
    static constexpr qint64 longestLimitSec = qint64(600) * 60;

    ExamSetting() = default;
    // An untimed run's settings.
    ExamSetting(bool random, qint64 start, qint64 end, bool showAnswer)
        : isRandom(random)
        , rangeIndexStart(start)
        , rangeIndexEnd(end)
        , isShowanswer(showAnswer)
    {
    }

    bool isRandom = false;
    qint64 rangeIndexStart = 0;
    qint64 rangeIndexEnd = 0;
    bool isShowanswer = false;
    // Only a timed run has these: its limit and the seconds it has left (0 to the limit).
    std::optional<qint64> timeLimitSec;
    std::optional<qint64> remainingSec;
    // Where a partial run's questions came from ("retry:<run code>", "missed:<count>"); written
    // only when set.
    std::optional<QString> origin = std::nullopt;

    bool isTimed() const { return timeLimitSec.has_value(); }

    // Missing or null keys take the defaults; throws JsonReadError on a value of the wrong type
    // among the four run keys. A time limit or time left that is not a whole number in range
    // makes the run untimed, with a debug line.
    static ExamSetting fromMap(const nlohmann::ordered_json &object);
    // The four run keys, then timeLimitSec and remainingSec only for a timed run.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ExamSetting &, const ExamSetting &) = default;
};
