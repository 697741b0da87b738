// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/User.h"

// Whether the stored login still counts: it lapses 168 hours after lastLogin.
class LoginSessionPolicy
{
public:
    static constexpr qint64 validityMicros = 168LL * 3600 * 1000 * 1000;

    static bool isExpired(const User &user, const Timestamp &now);
    static bool isActive(const User &user, const Timestamp &now);
};
