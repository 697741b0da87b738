// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamSetting.h"

#include "core/exam/JsonFields.h"

#include <QDebug>

using Json = nlohmann::ordered_json;

namespace {

// A stored whole number from low to high, or nothing (with the reason) when it is anything else.
std::optional<qint64> storedSeconds(const Json &object, const char *key, qint64 low, qint64 high, QString &problem)
{
    // A missing key and a null both end here, since present() gives nullptr for either.
    const Json *value = JsonFields::present(object, key);
    if (!value) {
        problem = QString::fromLatin1(key) + QStringLiteral(" is missing");
        return std::nullopt;
    }
    bool inRange = false;
    // The unsigned case must come first, because is_number_integer() is also true for unsigned
    // values. Read as qint64, 18446744073709551615 would turn into -1, so it is compared as
    // quint64. The cast of low relies on callers passing a low that is not negative, as both calls
    // below do (60 and 0). A value with a fraction, even 60.0, matches neither branch and stays
    // out of range.
    if (value->is_number_unsigned())
        inRange = value->get<quint64>() >= quint64(low) && value->get<quint64>() <= quint64(high);
    else if (value->is_number_integer())
        inRange = value->get<qint64>() >= low && value->get<qint64>() <= high;
    if (!inRange) {
        problem = QString::fromLatin1(key) + QStringLiteral(" is not a whole number from ") + QString::number(low)
            + QStringLiteral(" to ") + QString::number(high) + QStringLiteral(": ") + QString::fromStdString(value->dump());
        return std::nullopt;
    }
    return value->get<qint64>();
}

} // namespace

ExamSetting ExamSetting::fromMap(const Json &object)
{
    JsonFields::requireObject(object, "the run settings");
    ExamSetting setting;
    setting.isRandom = JsonFields::boolean(object, "isRandom").value_or(false);
    setting.rangeIndexStart = JsonFields::integer(object, "rangeIndexStart").value_or(0);
    setting.rangeIndexEnd = JsonFields::integer(object, "rangeIndexEnd").value_or(0);
    setting.isShowanswer = JsonFields::boolean(object, "isShowanswer").value_or(false);
    // A wrong type here throws, as it does for the four keys above; only the two time keys below
    // are read leniently.
    setting.origin = JsonFields::text(object, "origin");

    // An older run, or any run started without a limit, has neither key.
    if (!JsonFields::present(object, "timeLimitSec") && !JsonFields::present(object, "remainingSec"))
        return setting;
    QString problem;
    // Both time values must hold for the run to be timed. The limit just read is the upper bound
    // for the time left, so a limit of 3600 with 4000 left gives an untimed run. When the limit
    // fails, the second read is skipped and problem keeps the reason for the limit.
    const std::optional<qint64> limit = storedSeconds(object, "timeLimitSec", shortestLimitSec, longestLimitSec, problem);
    const std::optional<qint64> left = limit ? storedSeconds(object, "remainingSec", 0, *limit, problem) : std::nullopt;
    if (!left) {
        qDebug().noquote() << "run settings: the run is taken as untimed:" << problem;
        return setting;
    }
    setting.timeLimitSec = limit;
    setting.remainingSec = left;
    return setting;
}

Json ExamSetting::toJson() const
{
    Json json = Json::object();
    json["isRandom"] = isRandom;
    json["rangeIndexStart"] = rangeIndexStart;
    json["rangeIndexEnd"] = rangeIndexEnd;
    json["isShowanswer"] = isShowanswer;
    if (timeLimitSec) {
        json["timeLimitSec"] = *timeLimitSec;
        // A timed run whose time left was never set is written with its full limit, because
        // fromMap() takes a limit without remainingSec as untimed.
        json["remainingSec"] = remainingSec.value_or(*timeLimitSec);
    }
    if (origin)
        json["origin"] = origin->toStdString();
    return json;
}
