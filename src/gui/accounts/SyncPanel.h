// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class ToggleSwitch;

// The member centre's sync: a switch that turns sync on or off for this computer, the state
// of this library's sync ("Up to date", runs waiting, offline, sync off, set up for another
// account), when it last synced, "Sync now", and "Remove my runs from the server" after a
// confirmation. The core's LibrarySync does the work; the panel shows what it reports.
class SyncPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SyncPanel(QWidget *parent = nullptr);

    // Shows the state the library holds (no network).
    void refresh();
    QCoro::Task<> syncNow();
    // The switch was turned: on syncs (the first time after the offer of the runs already
    // here), off keeps what changes queued until it is on again.
    QCoro::Task<> switchTurned(bool on);
    QCoro::Task<> removeFromServer();

private:
    void showState(const QString &text);
    void setBusy(bool busy);
    // Sync for the signed-in account; `includeExisting` sends the runs already here on the
    // first sync.
    QCoro::Task<> runSync(bool includeExisting);
    QCoro::Task<int> offerExisting(qint64 count, QString email);
    QCoro::Task<bool> confirmRemoval(QString email);

    ToggleSwitch *m_switch;
    QLabel *m_state;
    QLabel *m_last;
    QPushButton *m_syncNow;
    QPushButton *m_remove;
    bool m_busy = false;
};
