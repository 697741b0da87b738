// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
struct SyncStatus;

// The member centre's sync: the state of this library's sync ("Up to date", runs waiting, sync
// off, set up for another account) and "Sync now", which runs the core's LibrarySync for the
// signed-in account: through the program's SyncScheduler when there is one (its state then
// follows the scheduler's), else by itself.
class SyncPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SyncPanel(QWidget *parent = nullptr);

    // Shows the state the library holds (no network).
    void refresh();
    QCoro::Task<> syncNow();

private:
    void showState(const QString &text);
    // A session for sync when there is none: from the kept credential, else the password asked
    // for with the reason. Nothing when cancelled or offline (the state says so).
    QCoro::Task<std::optional<QByteArray>> signInForSync();
    void showStatus(const SyncStatus &status);

    QLabel *m_state;
    QPushButton *m_syncNow;
};
