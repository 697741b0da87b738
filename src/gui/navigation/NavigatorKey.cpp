// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/NavigatorKey.h"

// Returns one shared key, which holds no navigator until attach().
NavigatorKey &rootNavigatorKey()
{
    static NavigatorKey key;
    return key;
}
