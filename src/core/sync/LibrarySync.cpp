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

#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>

#include <limits>

namespace {

// Rounds of push and pull in one sync: a push refused as a clash is merged by the pull and
// sent again in the next round.
constexpr int maxRounds = 3;
constexpr int queueBatch = 100;

std::optional<ExamHistory> rowOf(const QString &code)
{
    const auto &fields = ExamHistory::fields();
    SqliteStatement statement(DbHelper::instance().database(),
                              QStringLiteral("SELECT %1 FROM exam_history WHERE exam_test_uniquecode = ? ORDER BY id LIMIT 1")
                                  .arg(ExamHistory::columns().join(QStringLiteral(", "))));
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

QCoro::Task<bool> LibrarySync::pushQueue(Report &report, qint64 &clashedAt)
{
    qint64 after = 0;
    for (;;) {
        const QList<SyncLibrary::Queued> entries = SyncLibrary::queued(after, queueBatch);
        if (entries.isEmpty())
            co_return true;
        QList<RunSyncClient::Outgoing> batch;
        QList<SyncLibrary::Queued> batchEntries;
        qint64 batchBytes = 0;
        const auto send = [&]() -> QCoro::Task<bool> {
            if (batch.isEmpty())
                co_return true;
            const RunSyncClient::Pushed pushed = co_await m_client.push(batch);
            if (pushed.failure != RunSyncClient::Failure::None) {
                report.fail(pushed.failure, pushed.reason);
                co_return false;
            }
            DbTransaction transaction(DbHelper::instance());
            for (qsizetype i = 0; i < batch.size() && i < pushed.results.size(); ++i) {
                const RunSyncClient::Result &result = pushed.results.at(i);
                if (result.status == QLatin1String("conflict")) {
                    // The pull brings the server's version and merges it.
                    clashedAt = qMin(clashedAt, result.seq);
                    continue;
                }
                SyncLibrary::setKnownVersion(batch.at(i).code, batch.at(i).version);
                SyncLibrary::unqueue(batchEntries.at(i));
                if (result.status == QLatin1String("stored"))
                    ++report.sent;
            }
            transaction.commit();
            batch.clear();
            batchEntries.clear();
            batchBytes = 0;
            co_return true;
        };
        for (const SyncLibrary::Queued &entry : entries) {
            after = entry.change;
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
                continue;
            } else {
                run.deleted = true;
                run.version = RunPayload::deletionVersion(entry.code);
            }
            if (!batch.isEmpty() && batchBytes + run.data.size() > m_options.pushBatchBytes && !co_await send())
                co_return false;
            batchBytes += run.data.size();
            batch << std::move(run);
            batchEntries << entry;
        }
        if (!co_await send())
            co_return false;
    }
}

QCoro::Task<bool> LibrarySync::pullChanges(Report &report, qint64 clashedAt)
{
    // Changes taken in before are met again there and passed over (their version is known).
    qint64 rewound = qMax<qint64>(0, qMin(SyncLibrary::cursor(), clashedAt - 1));
    for (;;) {
        const qint64 cursor = qMin(SyncLibrary::cursor(), rewound);
        rewound = std::numeric_limits<qint64>::max();
        const RunSyncClient::Page page = co_await m_client.pull(cursor, m_options.pageRows);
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
        DbTransaction transaction(DbHelper::instance());
        for (const RunSyncClient::Change &change : page.changes)
            apply(change, report);
        SyncLibrary::setCursor(qMax(cursor, page.cursor));
        KillPoint::reached("sync: page taken in");
        transaction.commit();
        KillPoint::reached("sync: page stored");
        if (!page.more || page.changes.isEmpty())
            co_return true;
    }
}

void LibrarySync::apply(const RunSyncClient::Change &change, Report &report)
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
