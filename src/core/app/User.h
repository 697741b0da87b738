// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/Timestamp.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// The login profile, stored as JSON under the preference "proflie".
class User
{
public:
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<Timestamp> createtime;
    std::optional<Timestamp> lastLogin;
    std::optional<QString> token; // in memory only; always written as null
    std::optional<QString> login;
    qint64 total_exmas = 0;

    // Throws JsonReadError on a value of the wrong type or a date-time that does not parse.
    static User fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    bool isLoggedIn() const { return login.has_value(); }
};
