// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/RunSyncClient.h"
#include "core/sync/SyncLibrary.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <type_traits>

// Brings this library's runs and the account's runs on the server together: sends what the
// queue (SyncLibrary) holds, then takes in what changed elsewhere since the cursor, page by page,
// each page with its cursor in one transaction (a process killed mid-pull leaves the library
// whole and the next sync goes on from the last page stored). Nothing is lost when two
// computers changed the same run:
//   - a finished run never changes: the same run code with other content from elsewhere keeps
//     both, this library's under a new run code;
//   - a paused run changed on both: the later save is the run, the other stays as a paused copy
//     titled "(from COMPUTER)";
//   - a deletion and a change: the change wins; deletions otherwise reach every computer.
// Only the library's owner syncs: the first account to sync it becomes its owner; another
// account's sync is refused and this library's runs stay here.
// The network is awaited on the calling thread; reading and writing the library for a push or
// a pulled page runs on a worker thread with a connection of its own, and the next page is
// fetched while one is stored.
class LibrarySync
{
public:
    struct Options
    {
        QString emailKey;        // the signed-in account (AccountStore's key form: lower case)
        QString computer;        // this computer's name, given to copies made elsewhere
        bool includeExisting = false; // on the owner's first sync: send the runs already here
        int pageRows = 200;
        qint64 pushBatchBytes = qint64{4} * 1024 * 1024;
        // Whether a run is being taken: a pull that touches it stops before that page and goes
        // on at the next sync, so the run is never replaced under the runner.
        std::function<bool(const QString &code)> runInUse = {};
    };

    enum class Outcome {
        Done,
        NotOwner,  // sync is set up for another account on this library
        Offline,   // the server did not answer: the queue stays for the next time
        SignedOut, // the session ended
        Refused,   // the server refused (a limit): reason says which
        TurnedOff, // sync is turned off on this computer: nothing sent or taken in
    };
    struct Report
    {
        Outcome outcome = Outcome::Done;
        QString reason;
        QString owner;
        int sent = 0;
        int received = 0;
        int keptBoth = 0;   // clashes resolved by keeping both versions
        qint64 queued = 0;  // left to send
        bool firstSync = false;
        qint64 existingRuns = 0; // runs already here at the first sync (sent with includeExisting)
        bool waitingForRun = false; // changes of the run being taken wait for the next sync

        void fail(RunSyncClient::Failure failure, const QString &why);
    };

    LibrarySync(const RunSyncClient &client, Options options);

    // Ends Done when everything queued went out and everything new came in; the time is kept
    // (SyncLibrary::lastSynced).
    QCoro::Task<Report> syncNow();

    struct Removal
    {
        Outcome outcome = Outcome::Done; // Done, Offline, SignedOut or Refused
        QString reason;
        qint64 runs = 0; // how many the server held
    };
    // Removes the account's runs from the server; the runs here stay. When this library is the
    // account's, sync is turned off here, so that the next save does not send them again.
    QCoro::Task<Removal> removeServerRuns();

    // The form in which the account service keys an address: lower case, Unicode normal form C.
    static QString accountKey(const QString &email);
    // A new run code for a copy of a run.
    static QString copyCode(const QString &code);

private:
    struct Batch
    {
        QList<RunSyncClient::Outgoing> runs;
        QList<SyncLibrary::Queued> entries;
        qint64 after = 0; // the queue's change number up to which this batch took entries
        bool last = false;
    };
    struct Taken
    {
        int received = 0;
        int keptBoth = 0;
    };

    // Sends the queue; lowers `clashedAt` to the server's number of a run that clashed.
    QCoro::Task<bool> pushQueue(Report &report, qint64 &clashedAt);
    // Takes in the changes after the cursor, or from before a clash the cursor has passed.
    QCoro::Task<bool> pullChanges(Report &report, qint64 clashedAt);

    // On the worker thread.
    Batch takeBatch(qint64 after) const;
    Taken storePage(const QList<RunSyncClient::Change> &changes, qint64 cursor) const;
    void apply(const RunSyncClient::Change &change, Taken &taken) const;
    // Runs `work` on the worker thread with its own connection to this library; a StoreError
    // there is thrown here.
    template<typename Work>
    QCoro::Task<std::invoke_result_t<Work>> onWorker(Work work) const;

    const RunSyncClient &m_client;
    Options m_options;
    QString m_libraryPath;
};
