// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/RecordListBody.h"

#include <QCoroTask>
#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <type_traits>

class SlidableListView;

// What the exam and run lists have in common: a slidable list in a body that shows a spinner
// while the rows are read, the reading (again when sync takes in runs from elsewhere), and a
// deletion after the confirmation that reads the rows again.
class RecordListPanel : public QWidget
{
    Q_OBJECT
public:
    SlidableListView *view() const { return m_view; }
    RecordListBody *body() const { return m_body; }

    // Starts the query and shows its rows when it ends (none when it fails).
    virtual QCoro::Task<> readSqlite() = 0;
    // The confirmation of a deletion: true only when Delete was pressed.
    virtual QCoro::Task<bool> showDeleteConfirmDialog() = 0;

signals:
    // The rows of a query are shown.
    void loaded();

protected:
    // The list is named `objectName`; the subclass gives it its model and delegate.
    explicit RecordListPanel(const QString &objectName, QWidget *parent);

    // Shows the spinner, starts `query` and, when it ends, shows its rows in `model`, or none
    // when it failed (written to the debug log after `failure`).
    template <typename Model, typename Query>
    QCoro::Task<> showRows(Model *model, Query query, QString failure);
    // Asks for the confirmation; on Delete awaits the deletion `remove` starts.
    QCoro::Task<> confirmThen(std::function<QCoro::Task<>()> remove);
    // Awaits `deletion`, then reads the rows again, or tells the user that it failed.
    QCoro::Task<> readAgainAfter(QCoro::Task<bool> deletion);

private:
    SlidableListView *m_view;
    RecordListBody *m_body;
};

template <typename Model, typename Query>
QCoro::Task<> RecordListPanel::showRows(Model *model, Query query, QString failure)
{
    QPointer<RecordListPanel> self(this);
    m_body->showSpinner();
    std::remove_cvref_t<decltype(model->rows())> rows;
    try {
        auto pending = query();
        rows = co_await std::move(pending);
    } catch (const std::exception &error) {
        qDebug().noquote() << failure + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    model->setRows(std::move(rows));
    m_body->showList();
    emit loaded();
}
