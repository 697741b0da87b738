// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/HistoryChanges.h"

// Hands out the process's single notifier, created at the first call.
HistoryChanges &HistoryChanges::instance()
{
    static HistoryChanges changes;
    return changes;
}
