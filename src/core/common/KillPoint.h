// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Named moments between the steps of the library's changes that must survive a process killed
// at any moment (an import's swap, a repair). When QUIZMERE_KILL_AT names one ("import: copy
// placed", or "import: copy placed#2" for its second passage), the process kills itself there
// with SIGKILL, as a power cut or `kill -9` would stop it: the fault tests take every step this
// way. Otherwise passing one costs a comparison.
class KillPoint
{
public:
    KillPoint() = delete;

    static void reached(const char *name);
};
