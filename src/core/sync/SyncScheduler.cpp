// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/SyncScheduler.h"

#include "core/store/DbHelper.h"
#include "core/store/HistoryChanges.h"
#include "core/store/SqliteStatement.h"
#include "core/store/StoreError.h"
#include "core/sync/SyncLibrary.h"

#include <QDateTime>
#include <QPointer>

namespace {

// Decides when a sync runs and turns its outcome into the status that screens read. Timers,
// history changes and the user all lead to request, which starts run or, during a sync, leaves one
// trigger in m_again. run is a coroutine that waits for the account and then for LibrarySync, and
// hands the report to finish. finish updates the status, plans a retry and starts the trigger that
// waited. m_syncing guards the whole path, so it must be cleared before the next request can run.
SyncScheduler *programScheduler = nullptr;

// Stops at the first row, so the cost does not grow with the library.
bool libraryHoldsRuns()
{
    SqliteStatement statement(DbHelper::instance().database(), QStringLiteral("SELECT 1 FROM exam_history LIMIT 1"));
    return statement.step();
}

} // namespace

// Nothing syncs by itself yet: the timers ask for automatic syncs, which request drops until
// start() sets m_started. Only m_every repeats; the other two fire once per start.
SyncScheduler::SyncScheduler(SyncAccountSource &source, Options options, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_options(std::move(options))
{
    m_soon.setSingleShot(true);
    m_retry.setSingleShot(true);
    connect(&m_soon, &QTimer::timeout, this, [this] { request(Trigger::Automatic); });
    connect(&m_every, &QTimer::timeout, this, [this] { request(Trigger::Automatic); });
    connect(&m_retry, &QTimer::timeout, this, [this] { request(Trigger::Automatic); });
    connect(&HistoryChanges::instance(), &HistoryChanges::changed, this, &SyncScheduler::runsChanged);
}

SyncScheduler::~SyncScheduler()
{
    // Cleared only if it still points here, so destroying another scheduler leaves the program's
    // one in place.
    if (programScheduler == this)
        programScheduler = nullptr;
}

SyncScheduler *SyncScheduler::program()
{
    return programScheduler;
}

void SyncScheduler::setProgram(SyncScheduler *scheduler)
{
    programScheduler = scheduler;
}

void SyncScheduler::start()
{
    // Set before request, which would otherwise drop this automatic sync.
    m_started = true;
    m_every.start(m_options.schedule.every);
    request(Trigger::Automatic);
}

void SyncScheduler::stop()
{
    m_started = false;
    m_soon.stop();
    m_every.stop();
    m_retry.stop();
    // The next start() begins again with the shortest retry wait.
    m_retryDelay = std::chrono::milliseconds(0);
    // Only a waiting automatic sync is dropped; one the user asked for still runs after the
    // current sync.
    if (m_again == Trigger::Automatic)
        m_again.reset();
    refresh();
}

// Works without start() as well, since request turns away only automatic triggers.
void SyncScheduler::syncNow(bool includeExisting)
{
    request(includeExisting ? Trigger::UserWithExisting : Trigger::User);
}

void SyncScheduler::runsChanged()
{
    // Each change restarts the timer, so a burst of saves gives one sync. With the default 2
    // seconds, saves at 0 s and 1.5 s lead to a sync at 3.5 s.
    if (m_started)
        m_soon.start(m_options.schedule.afterSave);
    refresh();
}

void SyncScheduler::runLeft()
{
    if (m_status.waitingForRun && m_started)
        request(Trigger::Automatic);
}

void SyncScheduler::refresh()
{
    // During a sync the status belongs to run and finish, which set it when the sync ends.
    if (m_syncing)
        return;
    try {
        const std::optional<QString> owner = SyncLibrary::owner();
        m_status.owner = owner.value_or(QString());
        m_status.waiting = SyncLibrary::queuedCount();
        m_status.lastSyncMs = SyncLibrary::lastSynced().value_or(m_status.lastSyncMs);
        // A state a sync told stays until the next sync; the others follow the library.
        if (SyncLibrary::isTurnedOff()) {
            // The switch wins even over a state that a sync left behind.
            m_status.state = SyncState::Off;
        } else {
            switch (m_status.state) {
            case SyncState::Offline:
            case SyncState::SignedOut:
            case SyncState::Refused:
            case SyncState::NotOwner:
                break;
            default:
                // Without an owner the state is Off; with one, 3 queued runs give Waiting and none
                // gives UpToDate.
                m_status.state = !owner ? SyncState::Off : m_status.waiting > 0 ? SyncState::Waiting : SyncState::UpToDate;
            }
        }
    } catch (const StoreError &error) {
        m_status.state = SyncState::Refused;
        m_status.reason = QString::fromUtf8(error.what());
    }
    emit stateChanged();
}

void SyncScheduler::request(Trigger trigger)
{
    if (trigger == Trigger::Automatic && !m_started)
        return;
    // There is one waiting slot, however many requests arrive. An automatic request never
    // displaces one already there, and of two user requests the later one stays.
    if (m_syncing) {
        // A user's request outranks an automatic one waiting.
        if (!m_again || trigger != Trigger::Automatic)
            m_again = trigger;
        return;
    }
    run(trigger);
}

// Throws StoreError when the library cannot be read; run catches it.
bool SyncScheduler::mayRunOn(const QString &accountKey) const
{
    if (SyncLibrary::isTurnedOff())
        return false;
    const std::optional<QString> owner = SyncLibrary::owner();
    if (owner)
        return *owner == accountKey;
    return !libraryHoldsRuns();
}

QCoro::Task<> SyncScheduler::run(Trigger trigger)
{
    // The scheduler may be deleted while the coroutine is suspended, so self is checked after each
    // co_await before a member is touched.
    QPointer<SyncScheduler> self(this);
    // Set before the first wait, so requests that arrive while the account is being fetched go to
    // m_again instead of starting a second sync.
    m_syncing = true;
    m_soon.stop();
    m_retry.stop();
    emit syncStarted();

    const std::optional<SyncAccount> account = co_await m_source.account();
    if (!self)
        co_return;
    if (!account) {
        m_syncing = false;
        setState(SyncState::SignedOut, m_source.unavailableReason());
        emit syncFinished();
        co_return;
    }
    const QString accountKey = LibrarySync::accountKey(account->email);
    try {
        if (trigger == Trigger::Automatic && !mayRunOn(accountKey)) {
            // Cleared before the signals, so a receiver that asks for a sync gets one started.
            m_syncing = false;
            const std::optional<QString> owner = SyncLibrary::owner();
            m_status.owner = owner.value_or(QString());
            // NotOwner needs a stored owner that differs. Off covers the switch and a library with
            // runs but no owner, whose first sync waits for the user.
            setState(owner && *owner != accountKey ? SyncState::NotOwner : SyncState::Off);
            emit syncFinished();
            co_return;
        }
    } catch (const StoreError &error) {
        m_syncing = false;
        setState(SyncState::Refused, QString::fromUtf8(error.what()));
        emit syncFinished();
        co_return;
    }
    setState(SyncState::Syncing);

    const RunSyncClient client(account->baseUrl, account->cookie);
    LibrarySync::Options options{.emailKey = accountKey,
                                 .computer = m_options.computer,
                                 .includeExisting = trigger == Trigger::UserWithExisting};
    options.runInUse = m_options.runInUse;
    LibrarySync librarySync(client, std::move(options));
    LibrarySync::Report report;
    try {
        report = co_await librarySync.syncNow();
    } catch (const StoreError &error) {
        // A store failure becomes a Refused report, so it ends through finish like other outcomes
        // and m_syncing is cleared.
        report.outcome = LibrarySync::Outcome::Refused;
        report.reason = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    finish(report, trigger);
}

void SyncScheduler::finish(const LibrarySync::Report &report, Trigger trigger)
{
    m_syncing = false;
    m_lastReport = report;
    m_status.waiting = report.queued;
    m_status.waitingForRun = report.waitingForRun;
    m_status.owner = report.owner;
    // The count is kept from the first sync; later reports do not overwrite it.
    if (report.firstSync)
        m_status.existingRuns = report.existingRuns;
    switch (report.outcome) {
    case LibrarySync::Outcome::Done:
        m_retryDelay = std::chrono::milliseconds(0);
        m_status.lastSyncMs = QDateTime::currentMSecsSinceEpoch();
        // A sync can end well with entries still queued, and the state then stays Waiting.
        setState(report.queued > 0 ? SyncState::Waiting : SyncState::UpToDate);
        break;
    case LibrarySync::Outcome::Offline:
        // Doubles up to the limit. The defaults give waits of 5, 10, 20, 40, 80 and 160 seconds,
        // then 300 instead of 320.
        m_retryDelay = m_retryDelay.count() == 0 ? m_options.schedule.firstRetry
                                                 : std::min(m_retryDelay * 2, m_options.schedule.longestRetry);
        if (m_started)
            m_retry.start(m_retryDelay);
        setState(SyncState::Offline, report.reason);
        break;
    case LibrarySync::Outcome::SignedOut:
        // A source that can renew the session (the kept credential) is asked again at once.
        if (m_source.sessionRefused() && !m_again)
            m_again = trigger;
        setState(SyncState::SignedOut, m_source.unavailableReason());
        break;
    case LibrarySync::Outcome::NotOwner:
        setState(SyncState::NotOwner);
        break;
    case LibrarySync::Outcome::Refused:
        setState(SyncState::Refused, report.reason);
        break;
    case LibrarySync::Outcome::TurnedOff:
        setState(SyncState::Off);
        break;
    }
    emit syncFinished();
    if (report.received > 0)
        emit runsArrived(report.received);
    // The slot is emptied before request runs. If a receiver of syncFinished has already started a
    // sync, request puts this trigger back in the slot to run after it.
    if (const std::optional<Trigger> again = std::exchange(m_again, std::nullopt))
        request(*again);
}

// Leaving out the reason clears the one from the previous state.
void SyncScheduler::setState(SyncState state, const QString &reason)
{
    m_status.state = state;
    m_status.reason = reason;
    emit stateChanged();
}
