// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Creation times in microseconds since the epoch, strictly rising within the process (two made in
// the same microsecond differ), so that the oldest of an account's sessions or credentials is
// always the one made first.
namespace RisingClock {
qint64 microseconds();
}
