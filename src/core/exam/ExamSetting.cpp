// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamSetting.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

ExamSetting ExamSetting::fromMap(const Json &object)
{
    JsonFields::requireObject(object, "the run settings");
    ExamSetting setting;
    setting.isRandom = JsonFields::boolean(object, "isRandom").value_or(false);
    setting.rangeIndexStart = JsonFields::integer(object, "rangeIndexStart").value_or(0);
    setting.rangeIndexEnd = JsonFields::integer(object, "rangeIndexEnd").value_or(0);
    setting.isShowanswer = JsonFields::boolean(object, "isShowanswer").value_or(false);
    setting.origin = JsonFields::text(object, "origin");
    return setting;
}

Json ExamSetting::toJson() const
{
    Json json = Json::object();
    json["isRandom"] = isRandom;
    json["rangeIndexStart"] = rangeIndexStart;
    json["rangeIndexEnd"] = rangeIndexEnd;
    json["isShowanswer"] = isShowanswer;
    if (origin)
        json["origin"] = origin->toStdString();
    return json;
}
