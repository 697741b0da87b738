// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// A request body that must be one JSON object; its fields are read as texts.
class JsonRequestBody
{
public:
    // Empty when the body is not JSON or not an object.
    static std::optional<JsonRequestBody> parse(const QByteArray &body);

    // The field's text; empty when it is absent or not a string.
    std::optional<QString> text(const char *key) const;
    // Whether the field is JSON true.
    bool flag(const char *key) const;

private:
    explicit JsonRequestBody(nlohmann::ordered_json object);

    nlohmann::ordered_json m_object;
};
