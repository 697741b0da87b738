// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/SyncEvents.h"

// Hands out one shared event object, made on the first call and never deleted.
SyncEvents &SyncEvents::instance()
{
    static SyncEvents *events = new SyncEvents;
    return *events;
}
