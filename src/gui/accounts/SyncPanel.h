// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>

class ExamSessionService;
class QLabel;
class QPushButton;
class SignInAccountSource;
class SyncScheduler;
class ToggleSwitch;

// The member centre's sync: a switch that turns sync on or off for this computer, the state
// of this library's sync ("Up to date", runs waiting, offline, sync off, set up for another
// account), when it last synced, "Sync now", and "Remove my runs from the server" after a
// confirmation. Syncs go through the program's SyncScheduler (a panel of its own, never
// started, where the program made none: tests), so the state shown is the scheduler's.
class SyncPanel : public QWidget
{
    Q_OBJECT
public:
    // `session`: the run being taken, which a pull waits for.
    explicit SyncPanel(const ExamSessionService &session, QWidget *parent = nullptr);
    ~SyncPanel() override;

    // Shows the state the library and the scheduler hold (no network).
    void refresh();
    // Through the scheduler; without a session, a sign-in for sync first (the kept credential,
    // else the password asked for with the reason).
    void syncNow();
    // The switch was turned: on syncs (the first time after the offer of the runs already
    // here), off keeps what changes queued until it is on again.
    QCoro::Task<> switchTurned(bool on);
    QCoro::Task<> removeFromServer();

private:
    void showState(const QString &text);
    QString stateText() const;
    QCoro::Task<> signInAndSync();
    QCoro::Task<int> offerExisting(qint64 count, QString email);
    QCoro::Task<bool> confirmRemoval(QString email);

    std::unique_ptr<SignInAccountSource> m_ownSource;
    std::unique_ptr<SyncScheduler> m_ownScheduler;
    SyncScheduler *m_scheduler;
    ToggleSwitch *m_switch;
    QLabel *m_state;
    QLabel *m_last;
    QPushButton *m_syncNow;
    QPushButton *m_remove;
    bool m_removing = false;
};
