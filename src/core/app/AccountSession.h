// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/User.h"
#include "core/common/Timestamp.h"

// The one owner of the sign-in on this machine: the current user (Global::user) is changed only
// here, and each change is stored in the profile at once, then told through AccountEvents.
class AccountSession
{
public:
    AccountSession() = delete;

    // The user the account service answered with becomes the current user, signed in at now.
    static void signIn(const User &user, const Timestamp &now = Timestamp::now());
    // Whether the stored login still counts at now (LoginSessionPolicy); when it does, it counts
    // from now on.
    static bool renew(const Timestamp &now);
    // Forgets the login on this machine; the account service is told only to end the sync
    // credential this computer kept (SyncCredential::forget).
    static void signOut();
    // The account service took a new password: the current user's token becomes its encoded
    // form, in memory only (the stored profile keeps the token it had; a sign-in stores anew).
    static void passwordChanged(const QString &token);
};
