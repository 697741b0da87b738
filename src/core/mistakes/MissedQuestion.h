// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// One question of an exam as missed across its finished runs.
struct MissedQuestion
{
    qsizetype position = 0; // in the current exam, from 0
    qint64 misses = 0;      // finished runs that scored it incorrect
    qint64 lastMissed = 0;  // when the latest of them was saved, ms since the epoch

    friend bool operator==(const MissedQuestion &, const MissedQuestion &) = default;
};
