// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AccountEvents.h"

// Creates the shared event object on the first call, then reuses it.
AccountEvents &AccountEvents::instance()
{
    static AccountEvents events;
    return events;
}
