// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RecordListPanel.h"

#include "core/l10n/S.h"
#include "core/sync/SyncEvents.h"
#include "gui/navigation/Toast.h"
#include "gui/widgets/SlidableListView.h"

#include <QVBoxLayout>

// Builds the part the record lists share: the body around the list, and the two awaited steps of a
// deletion. A subclass reaches confirmThen with a function that starts its deletion, and that
// function ends in readAgainAfter. A sync arrival starts the same reading through the virtual
// readSqlite.
RecordListPanel::RecordListPanel(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_view(new SlidableListView)
    , m_body(new RecordListBody(m_view, this))
{
    m_view->setObjectName(objectName);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    // Runs taken in from the account's other computers show at once (and with them the chart
    // and the figures that follow the rows).
    connect(&SyncEvents::instance(), &SyncEvents::runsArrived, this, [this] { readSqlite(); });
}

QCoro::Task<> RecordListPanel::confirmThen(std::function<QCoro::Task<>()> remove)
{
    QPointer<RecordListPanel> self(this);
    const bool confirmed = co_await showDeleteConfirmDialog();
    // The panel can be destroyed while the dialog is open. `remove` may capture it, so it must not
    // run then.
    if (!self || !confirmed)
        co_return;
    co_await remove();
}

QCoro::Task<> RecordListPanel::readAgainAfter(QCoro::Task<bool> deletion)
{
    QPointer<RecordListPanel> self(this);
    const bool deleted = co_await std::move(deletion);
    if (!self)
        co_return;
    // The rows stay as they were on a failure, because nothing is read again.
    if (!deleted) {
        Toast::toast(this, S::current().delete_failed());
        co_return;
    }
    co_await readSqlite();
}
