/*
 * Hands out one navigator key, created at the first call and shared by all callers.
 */
#include "gui/shell/NavigatorKey.h"

NavigatorKey &rootNavigatorKey()
{
    static NavigatorKey key;
    return key;
}
