// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AccountSession.h"

#include "core/account/SyncCredential.h"
#include "core/app/AccountEvents.h"
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"

void AccountSession::signIn(const User &user, const Timestamp &now)
{
    Global::user = user;
    Global::user.lastLogin = now;
    Global::saveProfile();
    emit AccountEvents::instance().signedIn();
}

bool AccountSession::renew(const Timestamp &now)
{
    if (!LoginSessionPolicy::isActive(Global::user, now))
        return false;
    Global::user.lastLogin = now;
    Global::saveProfile();
    return true;
}

void AccountSession::passwordChanged(const QString &token)
{
    Global::user.token = token;
}

void AccountSession::signOut()
{
    // The sign-in kept for sync goes too: from the keyring at once, from the service when it answers.
    if (const QString email = Global::user.email.value_or(QString()); !email.isEmpty())
        SyncCredential().forget(email);
    Global::user = User();
    Global::saveProfile();
    emit AccountEvents::instance().signedOut();
}
