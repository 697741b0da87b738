// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ArrivedRunsToast.h"

#include "core/l10n/S.h"
#include "core/sync/SyncEvents.h"
#include "gui/navigation/Toast.h"

#include <QWidget>

// Turns the run count of a sync event into a toast on the window; a count of zero or less shows
// nothing. As the window's child it is destroyed with it, which also ends the connection.
ArrivedRunsToast::ArrivedRunsToast(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    connect(&SyncEvents::instance(), &SyncEvents::runsArrived, this, [this](int count) {
        if (count > 0)
            Toast::toast(m_window, S::current().sync_runs_arrived(count));
    });
}
