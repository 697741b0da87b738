// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/AccountOutcome.h"

#include <QString>

// What the sign-in and registration screens tell a candidate when the account service did not
// answer no: that it cannot be reached (and what to start), or that it wants fewer attempts.
// Empty when the service said no: the screens keep their own texts for that.
class AccountFailureText
{
public:
    AccountFailureText() = delete;

    static QString of(const AccountOutcome &outcome, const QString &serviceUrl);
};
