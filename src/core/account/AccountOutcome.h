// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/HttpResponse.h"
#include "core/app/User.h"

#include <optional>

// What a sign-in or a registration came to: the user, or why there is none, as far as the
// candidate can act on it.
struct AccountOutcome
{
    enum class Failure {
        None,
        Refused,         // the service answered no: wrong password, address taken, ...
        Unreachable,     // no answer at all
        TooManyAttempts, // the service refuses attempts for a while
    };

    User user;
    Failure failure = Failure::None;
    std::optional<qint64> retryAfterSeconds;
    // The sync credential the service issued with the sign-in, when one was asked for: for
    // SyncCredential::keep, never for the profile.
    QString credential;

    static AccountOutcome failed(const HttpResponse &response)
    {
        AccountOutcome outcome;
        outcome.failure = response.unreachable()       ? Failure::Unreachable
                          : response.tooManyAttempts() ? Failure::TooManyAttempts
                                                       : Failure::Refused;
        outcome.retryAfterSeconds = response.retryAfterSeconds;
        return outcome;
    }
    static AccountOutcome refused() { return AccountOutcome{User(), Failure::Refused, std::nullopt, QString()}; }
};
