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
    bool isRandom = false;
    qint64 rangeIndexStart = 0;
    qint64 rangeIndexEnd = 0;
    bool isShowanswer = false;
    // Where a partial run's questions came from ("retry:<run code>", "missed:<count>"); written
    // only when set.
    std::optional<QString> origin = std::nullopt;

    // Missing or null keys take the defaults; throws JsonReadError on a value of the wrong type.
    static ExamSetting fromMap(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ExamSetting &, const ExamSetting &) = default;
};
