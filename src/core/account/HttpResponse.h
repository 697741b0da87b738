// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

// What a request of the shared HTTP client came to.
struct HttpResponse
{
    // An answer with a status from 200 to 299 whose body could be decoded.
    bool ok = false;
    // 0 when no HTTP answer arrived.
    int status = 0;
    // The body: decoded JSON when the answer says it is JSON (null for an empty one), otherwise
    // its text as a JSON string.
    nlohmann::ordered_json data;
    // When not ok: what went wrong, in a few words. Never holds a header or body value.
    QString error;
    // The seconds a 429 or 503 answer asks to wait (its Retry-After in seconds), if it says.
    std::optional<qint64> retryAfterSeconds;

    // No HTTP answer at all: the service cannot be reached.
    bool unreachable() const { return status == 0 && !ok; }
    // The service refuses more attempts for now.
    bool tooManyAttempts() const { return status == 429; }

    // The body as text: a JSON string as it is, anything else in its compact JSON form.
    QString dataText() const;
};
