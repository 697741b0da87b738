// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/StoredRunOpener.h"

#include "core/session/ExamSessionService.h"
#include "core/store/ListingQueries.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PreparedScreen.h"
#include "gui/navigation/Screens.h"

#include <QDebug>
#include <QScopeGuard>

#include <exception>
#include <utility>

namespace {

// The list exists and its screen is still on the navigator's stack.
bool stillShown(const QPointer<QWidget> &list)
{
    if (!list)
        return false;
    const Navigator *navigator = Navigator::of(list);
    return navigator && navigator->routeOf(list) != nullptr;
}

} // namespace

QCoro::Task<bool> StoredRunOpener::open(Screens &screens, QPointer<QWidget> list, qint64 id)
{
    try {
        const std::optional<ExamHistory> run = co_await ListingQueries::runById(id);
        if (!stillShown(list))
            co_return false;
        if (!run) {
            qDebug().noquote() << QStringLiteral("open run failed: run %1 is gone").arg(id);
            co_return false;
        }
        // Made before the wait: a temporary in an awaited expression may be destroyed twice.
        const std::function<bool()> stillWanted = [list] { return stillShown(list); };
        QCoro::Task<bool> opening = openRecord(screens, QPointer<Navigator>(Navigator::of(list)), *run, stillWanted);
        co_return co_await std::move(opening);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("open run failed: run %1 -> %2").arg(id).arg(QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<bool> StoredRunOpener::openRecord(Screens &screens, QPointer<Navigator> navigator, ExamHistory record,
                                              std::function<bool()> stillWanted)
{
    if (!navigator)
        co_return false;
    // The frame goes unless the runner is pushed: a decoding error, the list left meanwhile.
    QPointer<PreparedScreen> runner;
    auto discard = qScopeGuard([&runner] { delete runner.data(); });
    // Runs before the first wait, while the worker decodes.
    const std::function<void()> buildFrame = [&runner, &navigator, &screens] {
        if (!navigator)
            return;
        runner = screens.testMainPageFrame(navigator);
        navigator->prepare(runner);
    };
    QCoro::Task<bool> opening = screens.session().openStored(std::move(record), stillWanted, buildFrame);
    const bool continued = co_await std::move(opening);
    if (!continued || !navigator || !runner)
        co_return false;
    runner->begin();
    navigator->push(runner);
    discard.dismiss();
    co_return true;
}
