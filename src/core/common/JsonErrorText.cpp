// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/JsonErrorText.h"

// Turns a JSON library exception into a short line made from its numeric id, choosing the wording
// by the exception's dynamic type. Only a syntax error carries a byte position.
std::string JsonErrorText::describe(const nlohmann::json::exception &error)
{
    const std::string id = std::to_string(error.id);
    if (const auto *parse = dynamic_cast<const nlohmann::json::parse_error *>(&error))
        return "JSON syntax error " + id + " at byte " + std::to_string(parse->byte);
    if (dynamic_cast<const nlohmann::json::out_of_range *>(&error))
        return "JSON number out of range (" + id + ")";
    if (dynamic_cast<const nlohmann::json::type_error *>(&error))
        return "JSON value of the wrong type (" + id + ")";
    // Reached by the library's remaining kinds, such as invalid_iterator and other_error.
    return "JSON error (" + id + ")";
}
