// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonRequestBody.h"

// Holds one parsed JSON object and answers field lookups without throwing: a missing field or one
// of another type gives empty or false.
JsonRequestBody::JsonRequestBody(nlohmann::ordered_json object)
    : m_object(std::move(object))
{
}

std::optional<JsonRequestBody> JsonRequestBody::parse(const QByteArray &body)
{
    // The last argument turns exceptions off, so malformed input, an empty body included, comes
    // back as a discarded value.
    auto value = nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return JsonRequestBody(std::move(value));
}

std::optional<QString> JsonRequestBody::text(const char *key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool JsonRequestBody::flag(const char *key) const
{
    const auto it = m_object.find(key);
    return it != m_object.end() && it->is_boolean() && it->get<bool>();
}
