// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamListPanel.h"

#include "core/l10n/S.h"
#include "core/store/ListingQueries.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/RecordDeletion.h"
#include "gui/widgets/SlidableListView.h"

// Ties an exam model, its row delegate and the deletion steps to the slidable list of the base
// class. The constructor starts the first read; a delete request from a row then runs through
// confirmAndDelete to _deleteExamRecord, which reads the list again afterwards. The style decides
// the row look, the accessible name and whether the model adds the number of questions.
ExamListPanel::ExamListPanel(ExamRowDelegate::Style style, QWidget *parent)
    : RecordListPanel(QStringLiteral("examList"), parent)
    , m_model(new ExamListModel(style == ExamRowDelegate::Style::Home, this))
{
    view()->setAccessibleName(style == ExamRowDelegate::Style::Home ? S::current().exams() : S::current().txt_downloads());
    view()->setModel(m_model);
    view()->setItemDelegate(new ExamRowDelegate(style, view()));
    connect(view(), &SlidableListView::deleteRequested, this,
            [this](const QModelIndex &index) { confirmAndDelete(m_model->at(index.row())); });
    readSqlite();
}

QCoro::Task<> ExamListPanel::readSqlite()
{
    return showRows(m_model, &ListingQueries::examRows, QStringLiteral("query exams failed: "));
}

QCoro::Task<bool> ExamListPanel::showDeleteConfirmDialog()
{
    return DeleteConfirmDialog::ask(this, DeleteConfirmDialog::Subject::Exam);
}

// The row is taken by value and moved into the closure, so a reload while the question is open
// cannot change which exam is deleted.
QCoro::Task<> ExamListPanel::confirmAndDelete(ExamList row)
{
    return confirmThen([this, row = std::move(row)] { return _deleteExamRecord(row); });
}

QCoro::Task<> ExamListPanel::_deleteExamRecord(ExamList row)
{
    return readAgainAfter(RecordDeletion::deleteExam(std::move(row)));
}
