// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// One answer choice of a choice question, with the run's tick mark.
class ChoicesItems
{
public:
    std::optional<QString> ChoiceLabel;
    std::optional<QString> ChoiceText;
    std::optional<bool> IsCorrect; // absent counts as not correct
    bool isChecked = false;
    // The label shown; read from "showLabel", else "ChoiceLabel".
    std::optional<QString> showLabel;
    bool userSelect = false;

    // Throws JsonReadError on a value of the wrong type.
    static ChoicesItems fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ChoicesItems &, const ChoicesItems &) = default;
};
