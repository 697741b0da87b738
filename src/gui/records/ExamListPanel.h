// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamList.h"
#include "gui/records/ExamRowDelegate.h"
#include "gui/records/RecordListPanel.h"

class ExamListModel;

// The imported exams as a slidable list: reads them (without their stored copies) when made and
// after each deletion, shows a spinner until then, and deletes an exam with everything that
// belongs to it after the confirmation. Used by the home screen's Exams tab and the exam file
// manager.
class ExamListPanel : public RecordListPanel
{
    Q_OBJECT
public:
    explicit ExamListPanel(ExamRowDelegate::Style style, QWidget *parent = nullptr);

    ExamListModel *model() const { return m_model; }

    QCoro::Task<> readSqlite() override;
    // Asks, and on Delete removes the exam and reads the list again.
    QCoro::Task<> confirmAndDelete(ExamList row);
    QCoro::Task<bool> showDeleteConfirmDialog() override;
    QCoro::Task<> _deleteExamRecord(ExamList row);

private:
    ExamListModel *m_model;
};
