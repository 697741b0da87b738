// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ChoicesItems.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

// Reads one choice, leaving absent labels, text and IsCorrect unset while the two tick flags fall
// back to false. An absent showLabel is filled from ChoiceLabel, so it stays unset only if both
// are.
ChoicesItems ChoicesItems::fromJson(const Json &object)
{
    JsonFields::requireObject(object, "a choice");
    ChoicesItems choice;
    choice.ChoiceLabel = JsonFields::text(object, "ChoiceLabel");
    choice.ChoiceText = JsonFields::text(object, "ChoiceText");
    choice.IsCorrect = JsonFields::boolean(object, "IsCorrect");
    choice.isChecked = JsonFields::boolean(object, "isChecked").value_or(false);
    choice.showLabel = JsonFields::text(object, "showLabel");
    if (!choice.showLabel)
        choice.showLabel = choice.ChoiceLabel;
    choice.userSelect = JsonFields::boolean(object, "userSelect").value_or(false);
    return choice;
}

Json ChoicesItems::toJson() const
{
    // An ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the written text.
    Json json = Json::object();
    json["ChoiceLabel"] = JsonFields::textOrNull(ChoiceLabel);
    json["ChoiceText"] = JsonFields::textOrNull(ChoiceText);
    // An unset IsCorrect is written as false, so after a round trip it is set and no longer
    // compares equal to the original.
    json["IsCorrect"] = IsCorrect.value_or(false);
    json["showLabel"] = showLabel.value_or(ChoiceLabel.value_or(QString())).toStdString();
    json["isChecked"] = isChecked;
    json["userSelect"] = userSelect;
    return json;
}
