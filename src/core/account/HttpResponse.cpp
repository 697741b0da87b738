// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/HttpResponse.h"

// Turns a decoded body into text; null, which stands for an empty JSON body, becomes "null".
QString HttpResponse::dataText() const
{
    if (data.is_string())
        return QString::fromStdString(data.get<std::string>());
    // The replace handler puts U+FFFD for invalid UTF-8, where the default would throw.
    return QString::fromStdString(data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
