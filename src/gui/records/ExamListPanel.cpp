#include "gui/records/ExamListPanel.h"

#include "core/l10n/S.h"
#include "core/store/ListingQueries.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/RecordDeletion.h"
#include "gui/records/RecordListBody.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/Toast.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

ExamListPanel::ExamListPanel(ExamRowDelegate::Style style, QWidget *parent)
    : QWidget(parent)
    , m_model(new ExamListModel(style == ExamRowDelegate::Style::Home, this))
    , m_view(new SlidableListView)
    , m_body(new RecordListBody(m_view, this))
{
    m_view->setObjectName(QStringLiteral("examList"));
    m_view->setAccessibleName(style == ExamRowDelegate::Style::Home ? S::current().exams() : S::current().txt_downloads());
    m_view->setModel(m_model);
    m_view->setItemDelegate(new ExamRowDelegate(style, m_view));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    connect(m_view, &SlidableListView::deleteRequested, this,
            [this](const QModelIndex &index) { confirmAndDelete(m_model->at(index.row())); });
    readSqlite();
}

QCoro::Task<> ExamListPanel::readSqlite()
{
    QPointer<ExamListPanel> self(this);
    m_body->showSpinner();
    QList<ExamList> rows;
    try {
        rows = co_await ListingQueries::examRows();
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("query exams failed: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_model->setRows(std::move(rows));
    m_body->showList();
    emit loaded();
}

QCoro::Task<bool> ExamListPanel::showDeleteConfirmDialog()
{
    return DeleteConfirmDialog::ask(this, DeleteConfirmDialog::Subject::Exam);
}

QCoro::Task<> ExamListPanel::confirmAndDelete(ExamList row)
{
    QPointer<ExamListPanel> self(this);
    const bool confirmed = co_await showDeleteConfirmDialog();
    if (!self || !confirmed)
        co_return;
    co_await _deleteExamRecord(std::move(row));
}

QCoro::Task<> ExamListPanel::_deleteExamRecord(ExamList row)
{
    QPointer<ExamListPanel> self(this);
    const bool deleted = co_await RecordDeletion::deleteExam(std::move(row));
    if (!self)
        co_return;
    if (!deleted) {
        Toast::toast(this, S::current().delete_failed());
        co_return;
    }
    co_await readSqlite();
}
