// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueuedWork.h"

#include <QCoreApplication>
#include <QEvent>

void finishQueuedWork()
{
    // A resumed wait may queue the next step of its coroutine: a few turns settle it.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
