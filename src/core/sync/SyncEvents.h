// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// What the screens follow of sync, whoever ran it (the member centre's "Sync now", a sync on
// its own schedule): runs taken in from the account's other computers, and any change of the
// library's sync state (the switch, a removal from the server, a sync that ended).
// Signals emitted on another thread reach receivers on theirs (queued).
class SyncEvents : public QObject
{
    Q_OBJECT
public:
    static SyncEvents &instance();

signals:
    // `count` runs from elsewhere were stored in the library.
    void runsArrived(int count);
    void stateChanged();

private:
    SyncEvents() = default;
};
