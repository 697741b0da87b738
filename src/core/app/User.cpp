// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/User.h"

#include "core/common/JsonReadError.h"

#include <QRegularExpression>

using nlohmann::ordered_json;

namespace {

// Converts the login profile between User and JSON. Reading goes through this helper, which treats
// a missing key and a null alike, so either leaves the field at its default. Text and time fields
// of the wrong form throw, whereas a bad exam count becomes 0. Writing puts null for each empty
// optional, which reads back as empty.
const ordered_json *present(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> optionalText(const ordered_json &object, const char *key)
{
    const ordered_json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw JsonReadError(std::string("profile: \"") + key + "\" is not a string");
    return QString::fromStdString(value->get<std::string>());
}

// The value as text: strings as they are, anything else in its JSON form.
QString textForm(const ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::optional<Timestamp> optionalTime(const ordered_json &object, const char *key)
{
    const ordered_json *value = present(object, key);
    if (!value)
        return std::nullopt;
    // textForm() lets a value that is not a string reach the parser too, which then decides
    // whether it is a time.
    const auto parsed = Timestamp::parse(textForm(*value));
    if (!parsed)
        throw JsonReadError(std::string("profile: \"") + key + "\" is not a date-time");
    return parsed;
}

// Accepts a whole number with an optional sign and outer spaces: " 12 " gives 12, while "12.0" and
// "1e3" give 0.
qint64 decimalOrZero(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!decimal.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Digits that overflow 64 bits pass the pattern but fail the conversion, and also give 0.
    return ok ? value : 0;
}

ordered_json textOrNull(const std::optional<QString> &text)
{
    return text ? ordered_json(text->toStdString()) : ordered_json(nullptr);
}

ordered_json timeOrNull(const std::optional<Timestamp> &time)
{
    return time ? ordered_json(time->toText().toStdString()) : ordered_json(nullptr);
}

} // namespace

User User::fromJson(const ordered_json &object)
{
    if (!object.is_object())
        throw JsonReadError("profile: not a JSON object");
    User user;
    user.name = optionalText(object, "name");
    user.email = optionalText(object, "email");
    user.token = optionalText(object, "token");
    user.login = optionalText(object, "login");
    // A profile with an email but no login takes the email as login, so isLoggedIn() is then true.
    if (!user.login)
        user.login = user.email;
    if (const ordered_json *count = present(object, "total_exmas"))
        user.total_exmas = decimalOrZero(textForm(*count));
    user.createtime = optionalTime(object, "createtime");
    user.lastLogin = optionalTime(object, "lastLogin");
    return user;
}

ordered_json User::toJson() const
{
    // An ordered object keeps the keys in the order they are set below.
    ordered_json json = ordered_json::object();
    json["name"] = textOrNull(name);
    json["email"] = textOrNull(email);
    json["login"] = textOrNull(login);
    // The session token must not reach the preferences file; after a restart it is empty.
    json["token"] = nullptr;
    json["createtime"] = timeOrNull(createtime);
    // Written as text, for instance "12"; fromJson() reads the text and the plain number 12 alike.
    json["total_exmas"] = std::to_string(total_exmas);
    json["lastLogin"] = timeOrNull(lastLogin);
    return json;
}
