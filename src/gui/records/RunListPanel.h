// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"
#include "core/store/ListingQueries.h"
#include "gui/records/RecordListPanel.h"
#include "gui/records/RunRowDelegate.h"

#include <optional>

class RunListModel;
class Screens;

// Stored runs as a slidable list: reads them (without their stored copies) when made, after each
// deletion and when the exam filter changes, shows a spinner until then, opens a run with its
// button, and deletes one after the confirmation. Used by the Paused and History tabs and by the
// history screen.
class RunListPanel : public RecordListPanel
{
    Q_OBJECT
public:
    // `screens` gives the runner a run opens in.
    RunListPanel(Screens &screens, ListingQueries::Runs which, std::optional<QString> filterUniqueCode,
                 RunRowDelegate::Style style, QWidget *parent = nullptr);

    RunListModel *model() const { return m_model; }
    const std::optional<QString> &filterUniqueCode() const { return m_filterUniqueCode; }
    // A different filter reads the list again.
    void setFilterUniqueCode(std::optional<QString> code);

    QCoro::Task<> readSqlite() override;
    // Continues a paused run or reviews a finished one in the runner; a paused run of an exam
    // not imported here opens the import screen instead.
    QCoro::Task<> _openHistoryExam(ExamHistory row);
    // The same for the run with this id (a point of the progress chart). One at a time: a press
    // while a run is still being read and decoded (the second click of a double click) opens
    // nothing more.
    QCoro::Task<> openRun(qint64 id);
    QCoro::Task<> confirmAndDelete(ExamHistory row);
    QCoro::Task<bool> showDeleteConfirmDialog() override;
    QCoro::Task<> _deleteHistoryRecord(ExamHistory row);

private:
    // The rows, and which exams are imported here.
    QCoro::Task<QList<ExamHistory>> readRows();
    void buildMenu(class QMenu *menu, const QModelIndex &index);

    ListingQueries::Runs m_which;
    std::optional<QString> m_filterUniqueCode;
    RunListModel *m_model;
    Screens &m_screens;
    bool m_opening = false;
};
