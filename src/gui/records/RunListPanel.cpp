#include "gui/records/RunListPanel.h"

#include "core/l10n/S.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/RecordColors.h"
#include "gui/records/RecordDeletion.h"
#include "gui/records/RecordIcons.h"
#include "gui/records/RecordListBody.h"
#include "gui/records/RunListModel.h"
#include "gui/records/StoredRunOpener.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/Toast.h"

#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

RunListPanel::RunListPanel(ListingQueries::Runs which, std::optional<QString> filterUniqueCode,
                           RunRowDelegate::Style style, QWidget *parent)
    : QWidget(parent)
    , m_which(which)
    , m_filterUniqueCode(std::move(filterUniqueCode))
    , m_model(new RunListModel(style == RunRowDelegate::Style::HistoryPage, this))
    , m_view(new SlidableListView)
    , m_body(new RecordListBody(m_view, this))
{
    m_view->setObjectName(QStringLiteral("runList"));
    const S &s = S::current();
    m_view->setAccessibleName(style == RunRowDelegate::Style::Paused     ? s.paused()
                              : style == RunRowDelegate::Style::Finished ? s.history()
                                                                         : s.test_history());
    m_view->setModel(m_model);
    m_view->setItemDelegate(new RunRowDelegate(style, m_view));
    m_view->setMenuBuilder([this](QMenu *menu, const QModelIndex &index) { buildMenu(menu, index); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    connect(m_view, &SlidableListView::deleteRequested, this,
            [this](const QModelIndex &index) { confirmAndDelete(m_model->at(index.row())); });
    connect(m_view, &SlidableListView::buttonClicked, this,
            [this](const QModelIndex &index, int) { _openHistoryExam(m_model->at(index.row())); });
    readSqlite();
}

void RunListPanel::setFilterUniqueCode(std::optional<QString> code)
{
    if (code == m_filterUniqueCode)
        return;
    m_filterUniqueCode = std::move(code);
    readSqlite();
}

void RunListPanel::buildMenu(QMenu *menu, const QModelIndex &index)
{
    const ExamHistory run = m_model->at(index.row());
    const bool paused = RunListModel::isPaused(run);
    QAction *open = menu->addAction(MaterialIcons::icon(paused ? RecordIcons::playArrow : RecordIcons::visibility,
                                                        RecordColors::green, 20),
                                    paused ? S::current().continue_() : S::current().view());
    open->setObjectName(QStringLiteral("openAction"));
    connect(open, &QAction::triggered, this, [this, run] { _openHistoryExam(run); });
    m_view->addDeleteAction(menu, index);
}

QCoro::Task<> RunListPanel::readSqlite()
{
    QPointer<RunListPanel> self(this);
    m_body->showSpinner();
    QList<ExamHistory> rows;
    try {
        rows = co_await ListingQueries::runRows(m_which, m_filterUniqueCode);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("query runs failed: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_model->setRows(std::move(rows));
    m_body->showList();
    emit loaded();
}

QCoro::Task<> RunListPanel::_openHistoryExam(ExamHistory row)
{
    co_await StoredRunOpener::open(QPointer<QWidget>(this), row.id.value_or(0));
}

QCoro::Task<bool> RunListPanel::showDeleteConfirmDialog()
{
    return DeleteConfirmDialog::ask(this, DeleteConfirmDialog::Subject::Run);
}

QCoro::Task<> RunListPanel::confirmAndDelete(ExamHistory row)
{
    QPointer<RunListPanel> self(this);
    const bool confirmed = co_await showDeleteConfirmDialog();
    if (!self || !confirmed)
        co_return;
    co_await _deleteHistoryRecord(std::move(row));
}

QCoro::Task<> RunListPanel::_deleteHistoryRecord(ExamHistory row)
{
    QPointer<RunListPanel> self(this);
    const bool deleted = co_await RecordDeletion::deleteRun(row.id.value_or(0));
    if (!self)
        co_return;
    if (!deleted) {
        Toast::toast(this, S::current().delete_failed());
        co_return;
    }
    co_await readSqlite();
}
