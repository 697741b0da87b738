// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/LibrarySync.h"

#include "core/common/KillPoint.h"
#include "core/l10n/S.h"
#include "core/store/DbHelper.h"
#include "core/store/DbTransaction.h"
#include "core/store/SqliteStatement.h"
#include "core/sync/RunPayload.h"
#include "core/sync/SyncEvents.h"
#include "core/sync/SyncLibrary.h"

#include "core/store/StoreError.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

#include <limits>

namespace {

// Rounds of push and pull in one sync: a push refused as a clash is merged by the pull and
// sent again in the next round.
constexpr int maxRounds = 3;
constexpr int queueBatch = 100;

std::optional<ExamHistory> rowOf(const QString &code)
{
    const auto &fields = ExamHistory::fields();
    static const QString sql = QStringLiteral("SELECT %1 FROM exam_history WHERE exam_test_uniquecode = ? ORDER BY id LIMIT 1")
                                   .arg(ExamHistory::columns().join(QStringLiteral(", ")));
    SqliteStatement statement(DbHelper::instance().database(), sql, SqliteStatement::Reuse::Kept);
    statement.bind({code});
    if (!statement.step())
        return std::nullopt;
    ExamHistory row;
    for (int i = 0; i < fields.size(); ++i)
        fields.at(i).read(row, statement, i);
    return row;
}

// Stores a pulled row as a new row (a row it replaces is removed first, so that outcomes kept
// for the old content are dropped and filled again from the new).
void store(ExamHistory row, const std::optional<ExamHistory> &replaced)
{
    DbHelper &helper = DbHelper::instance();
    if (replaced && replaced->id)
        helper.deleteExamHistoryById(*replaced->id);
    row.id.reset();
    helper.insertExamHistory(row);
}

bool sameContent(ExamHistory a, ExamHistory b)
{
    a.id.reset();
    b.id.reset();
    return a == b;
}

QString copyTitle(const std::optional<QString> &title, const QString &computer)
{
    return S::current().sync_copy_title(title.value_or(QString()), computer);
}

// One worker thread for the library work of every sync in the process, one task after another.
QThreadPool &workerPool()
{
    static QThreadPool pool;
    static const bool oneThread = (pool.setMaxThreadCount(1), true);
    Q_UNUSED(oneThread);
    return pool;
}

} // namespace

LibrarySync::LibrarySync(const RunSyncClient &client, Options options)
    : m_client(client)
    , m_options(std::move(options))
{
}

void LibrarySync::Report::fail(RunSyncClient::Failure failure, const QString &why)
{
    outcome = failure == RunSyncClient::Failure::Offline     ? Outcome::Offline
              : failure == RunSyncClient::Failure::SignedOut ? Outcome::SignedOut
                                                             : Outcome::Refused;
    reason = why;
}

QString LibrarySync::accountKey(const QString &email)
{
    return email.trimmed().toLower().normalized(QString::NormalizationForm_C);
}

QString LibrarySync::copyCode(const QString &code)
{
    const QByteArray text = code.toUtf8() + "-copy-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch())
        + "-" + QByteArray::number(quintptr(&text));
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QCoro::Task<LibrarySync::Report> LibrarySync::syncNow()
{
    Report report;
    if (SyncLibrary::isTurnedOff()) {
        report.outcome = Outcome::TurnedOff;
        report.queued = SyncLibrary::queuedCount();
        co_return report;
    }
    {
        DbHelper &helper = DbHelper::instance();
        SyncLibrary::ensureTables();
        DbTransaction transaction(helper);
        const std::optional<QString> owner = SyncLibrary::owner();
        if (owner && *owner != m_options.emailKey) {
            report.outcome = Outcome::NotOwner;
            report.owner = *owner;
            report.queued = SyncLibrary::queuedCount();
            co_return report;
        }
        if (!owner) {
            report.firstSync = true;
            SyncLibrary::setOwner(m_options.emailKey);
            report.existingRuns = SyncLibrary::libraryRunCount();
            // The triggers queued nothing before this: the runs already here go only when asked.
            if (m_options.includeExisting)
                SyncLibrary::queueAll();
        }
        transaction.commit();
    }
    report.owner = m_options.emailKey;
    m_libraryPath = DbHelper::instance().database().databaseName();

    for (int round = 0; round < maxRounds; ++round) {
        const int sentBefore = report.sent;
        qint64 clashedAt = std::numeric_limits<qint64>::max();
        if (!co_await pushQueue(report, clashedAt))
            break;
        if (!co_await pullChanges(report, clashedAt))
            break;
        // Whatever is still queued clashed and was merged by the pull: send it on top.
        if (SyncLibrary::queuedCount() == 0 || (round > 0 && report.sent == sentBefore))
            break;
    }
    report.queued = SyncLibrary::queuedCount();
    if (report.outcome == Outcome::Done && !report.waitingForRun)
        SyncLibrary::setLastSynced(QDateTime::currentMSecsSinceEpoch());
    if (report.received > 0)
        emit SyncEvents::instance().runsArrived(report.received);
    emit SyncEvents::instance().stateChanged();
    co_return report;
}

QCoro::Task<LibrarySync::Removal> LibrarySync::removeServerRuns()
{
    Removal removal;
    // Off before the request, so that no sync of this library sends the runs again meanwhile;
    // back as it was when the server did not remove them.
    const bool mine = SyncLibrary::owner() == m_options.emailKey;
    const bool turnOff = mine && !SyncLibrary::isTurnedOff();
    if (turnOff)
        SyncLibrary::setTurnedOff(true);
    const RunSyncClient::Removed removed = co_await m_client.removeAll();
    if (removed.failure != RunSyncClient::Failure::None) {
        if (turnOff)
            SyncLibrary::setTurnedOff(false);
        Report failed;
        failed.fail(removed.failure, removed.reason);
        removal.outcome = failed.outcome;
        removal.reason = failed.reason;
        co_return removal;
    }
    removal.runs = removed.runs;
    // The server holds none of the versions this library knew.
    if (mine)
        SyncLibrary::forgetKnownVersions();
    emit SyncEvents::instance().stateChanged();
    co_return removal;
}

template<typename Work>
QCoro::Task<std::invoke_result_t<Work>> LibrarySync::onWorker(Work work) const
{
    using Result = std::invoke_result_t<Work>;
    struct Outcome
    {
        std::optional<Result> value;
        QString failure;
    };
    // The task is made before the wait: a lambda made inside a co_await expression is destroyed
    // twice by this compiler.
    QFuture<Outcome> running = QtConcurrent::run(&workerPool(), [path = m_libraryPath, work = std::move(work)]() -> Outcome {
        try {
            const DbHelper::ThreadConnection connection(path);
            return {work(), QString()};
        } catch (const StoreError &error) {
            return {std::nullopt, error.message()};
        }
    });
    Outcome outcome = co_await running;
    if (!outcome.value)
        throw StoreError(outcome.failure);
    co_return std::move(*outcome.value);
}

LibrarySync::Batch LibrarySync::takeBatch(qint64 after) const
{
    Batch batch;
    batch.after = after;
    qint64 bytes = 0;
    for (;;) {
        const QList<SyncLibrary::Queued> entries = SyncLibrary::queued(batch.after, queueBatch);
        if (entries.isEmpty()) {
            batch.last = true;
            return batch;
        }
        for (const SyncLibrary::Queued &entry : entries) {
            RunSyncClient::Outgoing run;
            run.code = entry.code;
            const std::optional<QString> known = SyncLibrary::knownVersion(entry.code);
            run.base = known.value_or(QString());
            if (const std::optional<ExamHistory> row = rowOf(entry.code)) {
                RunPayload payload{*row, m_options.computer, entry.queuedAt};
                run.data = payload.encode();
                run.version = RunPayload::versionOf(run.data);
            } else if (!known || known->startsWith(QLatin1String("deleted-"))) {
                // Gone before the server ever had it, or gone there too: nothing to tell.
                SyncLibrary::unqueue(entry);
                batch.after = entry.change;
                continue;
            } else {
                run.deleted = true;
                run.version = RunPayload::deletionVersion(entry.code);
            }
            if (!batch.runs.isEmpty() && bytes + run.data.size() > m_options.pushBatchBytes)
                return batch;
            bytes += run.data.size();
            batch.runs << std::move(run);
            batch.entries << entry;
            batch.after = entry.change;
            if (batch.runs.size() >= queueBatch)
                return batch;
        }
    }
}

QCoro::Task<bool> LibrarySync::pushQueue(Report &report, qint64 &clashedAt)
{
    qint64 after = 0;
    for (;;) {
        auto taking = onWorker([this, after] { return takeBatch(after); });
        const Batch batch = co_await taking;
        if (!batch.runs.isEmpty()) {
            const RunSyncClient::Pushed pushed = co_await m_client.push(batch.runs);
            if (pushed.failure != RunSyncClient::Failure::None) {
                report.fail(pushed.failure, pushed.reason);
                co_return false;
            }
            auto recording = onWorker([&batch, &pushed] {
                int stored = 0;
                qint64 firstClash = std::numeric_limits<qint64>::max();
                DbTransaction transaction(DbHelper::instance());
                for (qsizetype i = 0; i < batch.runs.size() && i < pushed.results.size(); ++i) {
                    const RunSyncClient::Result &result = pushed.results.at(i);
                    if (result.status == QLatin1String("conflict")) {
                        // The pull brings the server's version and merges it.
                        firstClash = qMin(firstClash, result.seq);
                        continue;
                    }
                    SyncLibrary::setKnownVersion(batch.runs.at(i).code, batch.runs.at(i).version);
                    SyncLibrary::unqueue(batch.entries.at(i));
                    if (result.status == QLatin1String("stored"))
                        ++stored;
                }
                transaction.commit();
                return std::pair{stored, firstClash};
            });
            const auto [sent, clash] = co_await recording;
            report.sent += sent;
            clashedAt = qMin(clashedAt, clash);
        }
        if (batch.last)
            co_return true;
        after = batch.after;
    }
}

LibrarySync::Taken LibrarySync::storePage(const QList<RunSyncClient::Change> &changes, qint64 cursor) const
{
    Taken taken;
    // A page (up to 4 MiB of runs, or one run of up to 8 MiB) is one transaction: with a cache
    // that holds it, nothing goes to the log before the commit (a smaller one spills pages and
    // writes some of them twice). The connection is the worker's, closed after the page.
    SqliteStatement(DbHelper::instance().database(), QStringLiteral("PRAGMA cache_size = -32768")).execute();
    DbTransaction transaction(DbHelper::instance());
    for (const RunSyncClient::Change &change : changes)
        apply(change, taken);
    SyncLibrary::setCursor(cursor);
    KillPoint::reached("sync: page taken in");
    transaction.commit();
    KillPoint::reached("sync: page stored");
    return taken;
}

QCoro::Task<bool> LibrarySync::pullChanges(Report &report, qint64 clashedAt)
{
    // Changes taken in before are met again there and passed over (their version is known).
    qint64 cursor = qMax<qint64>(0, qMin(SyncLibrary::cursor(), clashedAt - 1));
    std::optional<QCoro::Task<RunSyncClient::Page>> fetching;
    fetching.emplace(m_client.pull(cursor, m_options.pageRows));
    for (;;) {
        RunSyncClient::Page page = co_await *fetching;
        fetching.reset();
        if (page.failure != RunSyncClient::Failure::None) {
            report.fail(page.failure, page.reason);
            co_return false;
        }
        if (m_options.runInUse) {
            for (const RunSyncClient::Change &change : page.changes) {
                if (m_options.runInUse(change.code)) {
                    report.waitingForRun = true;
                    co_return true;
                }
            }
        }
        const qint64 next = qMax(cursor, page.cursor);
        const bool more = page.more && !page.changes.isEmpty();
        // The next page travels while this one is stored.
        if (more)
            fetching.emplace(m_client.pull(next, m_options.pageRows));
        auto storing = onWorker([this, changes = std::move(page.changes), next] { return storePage(changes, next); });
        const Taken taken = co_await storing;
        report.received += taken.received;
        report.keptBoth += taken.keptBoth;
        if (!more)
            co_return true;
        cursor = next;
    }
}

void LibrarySync::apply(const RunSyncClient::Change &change, Taken &report) const
{
    const QString &code = change.code;
    if (SyncLibrary::knownVersion(code) == change.version)
        return; // sent from here, or taken in before
    std::optional<RunPayload> remote;
    if (!change.deleted) {
        remote = RunPayload::decode(change.data);
        if (!remote) {
            qWarning("sync: run %s from the server cannot be read; left out", qPrintable(code));
            return;
        }
        remote->row.exam_test_uniquecode = code;
    }
    const std::optional<SyncLibrary::Queued> pending = SyncLibrary::queuedRun(code);
    const std::optional<ExamHistory> local = rowOf(code);
    const auto takeRemote = [&] {
        if (change.deleted) {
            if (local && local->id)
                DbHelper::instance().deleteExamHistoryById(*local->id);
        } else {
            store(remote->row, local);
            ++report.received;
        }
        SyncLibrary::setKnownVersion(code, change.version);
        SyncLibrary::unqueueAll(code);
    };

    if (!pending || !local) {
        // Nothing changed here, or deleted here while it changed there: the change wins.
        takeRemote();
        return;
    }
    if (change.deleted) {
        // Changed here after it was deleted elsewhere: the change goes out on top of the deletion.
        SyncLibrary::setKnownVersion(code, change.version);
        return;
    }
    if (sameContent(*local, remote->row)) {
        SyncLibrary::setKnownVersion(code, change.version);
        SyncLibrary::unqueueAll(code);
        return;
    }
    DbHelper &helper = DbHelper::instance();
    ++report.keptBoth;
    const bool finished = local->not_finish.value_or(1) == 0 || remote->row.not_finish.value_or(1) == 0;
    if (finished || remote->savedAt > pending->queuedAt) {
        // This library's version moves aside under a new run code and goes out as a run of its own.
        ExamHistory moved = *local;
        moved.exam_test_uniquecode = copyCode(code);
        if (!finished)
            moved.exam_title = copyTitle(local->exam_title, m_options.computer);
        helper.updateExamHistory(moved);
        ExamHistory taken = remote->row;
        taken.id.reset();
        helper.insertExamHistory(taken);
        ++report.received;
        SyncLibrary::setKnownVersion(code, change.version);
        SyncLibrary::unqueueAll(code);
    } else {
        // This library's save is the later: the other computer's stays as a paused copy.
        ExamHistory copy = remote->row;
        copy.id.reset();
        copy.exam_test_uniquecode = copyCode(code);
        copy.exam_title = copyTitle(remote->row.exam_title, remote->computer);
        helper.insertExamHistory(copy);
        ++report.received;
        SyncLibrary::setKnownVersion(code, change.version);
    }
}
