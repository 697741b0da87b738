#pragma once

#include "core/store/ExamHistory.h"
#include "core/store/ListingQueries.h"
#include "gui/records/RunRowDelegate.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class RecordListBody;
class RunListModel;
class SlidableListView;

// Stored runs as a slidable list: reads them (without their stored copies) when made, after each
// deletion and when the exam filter changes, shows a spinner until then, opens a run with its
// button, and deletes one after the confirmation. Used by the Paused and History tabs and by the
// history screen.
class RunListPanel : public QWidget
{
    Q_OBJECT
public:
    RunListPanel(ListingQueries::Runs which, std::optional<QString> filterUniqueCode, RunRowDelegate::Style style,
                 QWidget *parent = nullptr);

    RunListModel *model() const { return m_model; }
    SlidableListView *view() const { return m_view; }
    RecordListBody *body() const { return m_body; }
    const std::optional<QString> &filterUniqueCode() const { return m_filterUniqueCode; }
    // A different filter reads the list again.
    void setFilterUniqueCode(std::optional<QString> code);

    QCoro::Task<> readSqlite();
    // Continues a paused run or reviews a finished one in the runner.
    QCoro::Task<> _openHistoryExam(ExamHistory row);
    QCoro::Task<> confirmAndDelete(ExamHistory row);
    QCoro::Task<bool> showDeleteConfirmDialog();
    QCoro::Task<> _deleteHistoryRecord(ExamHistory row);

signals:
    void loaded();

private:
    void buildMenu(class QMenu *menu, const QModelIndex &index);

    ListingQueries::Runs m_which;
    std::optional<QString> m_filterUniqueCode;
    RunListModel *m_model;
    SlidableListView *m_view;
    RecordListBody *m_body;
};
