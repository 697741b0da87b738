// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/LibrarySync.h"
#include "core/sync/SyncAccountSource.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

enum class SyncState {
    Off,       // sync was never turned on for this library, or is turned off on this computer
    NotOwner,  // this library syncs for another account
    Syncing,
    UpToDate,
    Waiting,   // runs queued, not sent yet
    Offline,   // the server did not answer: a retry is due
    SignedOut, // no account, or the service ended the session (reason: the source's, for the screen)
    Refused,   // the server or the library refused: reason says why
};

struct SyncStatus
{
    SyncState state = SyncState::Off;
    qint64 waiting = 0;     // runs queued to be sent
    qint64 lastSyncMs = 0;  // when a sync last completed (kept in the library), ms since the epoch; 0: not yet
    QString owner;          // the library's owner (the account key), when it has one
    QString reason;
    qint64 existingRuns = 0; // at the owner's first sync: the runs already here, not sent
    bool waitingForRun = false; // changes of the run being taken wait until it is left
};

// Runs LibrarySync by itself for the signed-in account: after a run is saved or deleted
// (HistoryChanges), on sign-in (start), every few minutes while signed in, and again with a
// growing wait while the server does not answer (reset by the next sync that gets through).
// Never two syncs at once: a request during a sync runs once more after it. Automatic syncs
// run only on a library this account owns, or on one that holds no runs yet (a new computer);
// the first sync of a library with runs is the user's (syncNow), since it answers the offer of
// the runs already here.
class SyncScheduler : public QObject
{
    Q_OBJECT
public:
    struct Schedule
    {
        std::chrono::milliseconds afterSave{2000};
        std::chrono::milliseconds every{std::chrono::minutes(5)};
        std::chrono::milliseconds firstRetry{std::chrono::seconds(5)};
        std::chrono::milliseconds longestRetry{std::chrono::minutes(5)};
    };
    struct Options
    {
        QString computer;
        Schedule schedule = {};
        std::function<bool(const QString &code)> runInUse = {};
    };

    SyncScheduler(SyncAccountSource &source, Options options, QObject *parent = nullptr);
    ~SyncScheduler() override;

    // The program's scheduler (made by main), or null (tests, the command line).
    static SyncScheduler *program();
    static void setProgram(SyncScheduler *scheduler);

    const SyncStatus &status() const { return m_status; }
    // Where the account comes from (also for requests beside the syncs: removing the runs).
    SyncAccountSource &accountSource() const { return m_source; }
    const LibrarySync::Report &lastReport() const { return m_lastReport; }
    bool isStarted() const { return m_started; }
    bool isSyncing() const { return m_syncing; }
    // The wait before the next retry after a server that did not answer; zero when none is due.
    std::chrono::milliseconds retryDelay() const { return m_retryDelay; }

    // Signed in: syncs now, then on the schedule.
    void start();
    // Signed out: nothing more is scheduled (a sync under way ends on its own).
    void stop();
    // The user's "Sync now"; with includeExisting the owner's first sync sends the runs already
    // here.
    void syncNow(bool includeExisting = false);
    // The library's runs changed here: a sync follows shortly.
    void runsChanged();
    // The run being taken was left: changes that waited for it are taken in.
    void runLeft();
    // Reads the state the library holds (no network).
    void refresh();

signals:
    void stateChanged();
    void syncStarted();
    void syncFinished();
    // Runs pulled from the account's other computers were stored here.
    void runsArrived(int count);

private:
    enum class Trigger { Automatic, User, UserWithExisting };

    void request(Trigger trigger);
    QCoro::Task<> run(Trigger trigger);
    // Whether an automatic sync may run on this library for the account.
    bool mayRunOn(const QString &accountKey) const;
    void finish(const LibrarySync::Report &report, Trigger trigger);
    void setState(SyncState state, const QString &reason = QString());

    SyncAccountSource &m_source;
    Options m_options;
    SyncStatus m_status;
    LibrarySync::Report m_lastReport;
    QTimer m_soon;
    QTimer m_every;
    QTimer m_retry;
    std::chrono::milliseconds m_retryDelay{0};
    bool m_started = false;
    bool m_syncing = false;
    std::optional<Trigger> m_again;
};
