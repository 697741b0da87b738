// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets the event loop deliver what is already queued. A coroutine waiting on a dialog resumes
// from the event loop once the dialog is gone; call this after a test's screens are deleted so
// that no such wait is still suspended (and reported as a leak) when the process exits.
void finishQueuedWork();
