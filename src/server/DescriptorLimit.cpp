// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescriptorLimit.h"

#include <sys/resource.h>

// Lifts the soft descriptor limit as far as permitted; if either call fails, it silently stays
// unchanged.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}
