// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each connection takes a file descriptor: raises this process's soft limit to the hard limit
// the system allows it.
void raiseDescriptorLimit();
