// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/StoredRunOpener.h"

#include "core/session/ExamSessionService.h"
#include "core/store/ListingQueries.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/RouteUtils.h"
#include "gui/shell/ScreenFactory.h"

#include <QDebug>

#include <exception>
#include <functional>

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

QCoro::Task<bool> StoredRunOpener::open(QPointer<QWidget> list, qint64 id)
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
        QCoro::Task<bool> opening = ExamSessionService::instance().openStored(*run, stillWanted);
        const bool continued = co_await std::move(opening);
        if (!continued)
            co_return false;
        RouteUtils::pushPage(list, ScreenFactory::testMainPage(Navigator::of(list)));
        co_return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("open run failed: run %1 -> %2").arg(id).arg(QString::fromUtf8(error.what()));
    }
    co_return false;
}
