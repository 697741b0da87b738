// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/LoginSessionPolicy.h"

// Compares times in microseconds: a login lapses only after more than 168 hours, and one without
// lastLogin counts as made now.
bool LoginSessionPolicy::isExpired(const User &user, const Timestamp &now)
{
    const Timestamp last = user.lastLogin.value_or(now);
    return now.microsSinceEpoch() > last.microsSinceEpoch() + validityMicros;
}

bool LoginSessionPolicy::isActive(const User &user, const Timestamp &now)
{
    return user.login.has_value() && !isExpired(user, now);
}
