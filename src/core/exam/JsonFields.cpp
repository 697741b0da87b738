// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/JsonFields.h"

#include "core/common/JsonReadError.h"

using Json = nlohmann::ordered_json;

// The pointer refers into object and is good only while object lives unchanged. A value that is
// not an object finds no key and so gives nullptr; callers that care use requireObject() first.
const Json *JsonFields::present(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

JsonReadError JsonFields::typeError(const char *key, const char *expected, const Json &found)
{
    std::string message = "\"";
    message.append(key).append("\" should be ").append(expected).append(", found ").append(found.type_name());
    // The type name is just "number" for integers and reals alike, so the value is added: 2.0 for
    // an integer field reads "found number 2.0".
    if (found.is_number_float())
        message.append(" ").append(found.dump());
    return JsonReadError(message);
}

std::optional<QString> JsonFields::text(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw typeError(key, "a text", *value);
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<qint64> JsonFields::integer(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    // is_number_integer() also holds for unsigned values, so those are left for the range check
    // below. Numbers parsed without a minus sign are kept as unsigned, which makes that the usual
    // path.
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<qint64>();
    if (value->is_number_unsigned()) {
        const auto number = value->get<quint64>();
        // 9223372036854775807 still fits; one more would turn negative in the cast, so it throws.
        if (number <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(number);
        throw JsonReadError(std::string("\"") + key + "\" is too large for an integer");
    }
    throw typeError(key, "an integer", *value);
}

std::optional<double> JsonFields::real(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw typeError(key, "a number", *value);
    // Integers are accepted too and converted; beyond 2^53 the result may be rounded.
    return value->get<double>();
}

std::optional<bool> JsonFields::boolean(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw typeError(key, "true or false", *value);
    return value->get<bool>();
}

// Entries never fail on their type: ["a", 5, null] gives "a", "5" and "null".
QStringList JsonFields::textList(const Json &object, const char *key)
{
    return list<QString>(object, key, [](const Json &entry) {
        if (entry.is_string())
            return QString::fromStdString(entry.get_ref<const std::string &>());
        // The replace handler puts a replacement character in place of invalid UTF-8, where the
        // default handler would throw.
        return QString::fromStdString(entry.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
}

void JsonFields::requireObject(const Json &value, const char *what)
{
    if (!value.is_object())
        throw JsonReadError(std::string(what) + " should be an object, found " + value.type_name());
}

// An unset value becomes null, while a set but empty text stays an empty string, so the two remain
// distinct.
Json JsonFields::textOrNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json JsonFields::integerOrNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json JsonFields::realOrNull(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json JsonFields::boolOrNull(const std::optional<bool> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Puts the key and the index, counted from 0, before the inner message. Nested lists add one
// prefix at each level, so the message reads from the outermost key inwards.
void JsonFields::rethrowInList(const char *key, qsizetype index, const std::exception &error)
{
    throw JsonReadError(std::string("\"") + key + "\"[" + std::to_string(index) + "]: " + error.what());
}
