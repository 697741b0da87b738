// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// A JSON library error told by its kind and position only. The library's own message quotes the
// text it last read ("last read: ..."), which may be part of a token or a password, so it is
// never logged or passed on.
class JsonErrorText
{
public:
    JsonErrorText() = delete;

    // "JSON syntax error 101 at byte 12", "JSON number out of range (406)", ...
    static std::string describe(const nlohmann::json::exception &error);
};
