// SPDX-License-Identifier: GPL-3.0-or-later
// The user object of a login or registration answer: the answer's data as the HTTP client
// parses it, the user found in it (also inside a text), and the User read from that.
#include "core/account/UrlUtils.h"
#include "core/app/User.h"
#include "core/common/JsonReadError.h"

#include <cstdint>
#include <string>

namespace {

void readUser(const nlohmann::ordered_json &data)
{
    try {
        if (const auto object = UrlUtils::findUserObject(data)) {
            const User user = User::fromJson(*object);
            // The stored profile is read back by the same code.
            User::fromJson(user.toJson());
        }
    } catch (const nlohmann::json::exception &) {
    } catch (const JsonReadError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_discarded())
        readUser(parsed);
    // The same bytes as a JSON string value: the user object inside a text.
    readUser(nlohmann::ordered_json(text));
    return 0;
}
