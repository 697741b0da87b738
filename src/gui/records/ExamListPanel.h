#pragma once

#include "core/store/ExamList.h"
#include "gui/records/ExamRowDelegate.h"

#include <QCoroTask>
#include <QWidget>

class ExamListModel;
class RecordListBody;
class SlidableListView;

// The imported exams as a slidable list: reads them (without their stored copies) when made and
// after each deletion, shows a spinner until then, and deletes an exam with everything that
// belongs to it after the confirmation. Used by the home screen's Exams tab and the exam file
// manager.
class ExamListPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ExamListPanel(ExamRowDelegate::Style style, QWidget *parent = nullptr);

    ExamListModel *model() const { return m_model; }
    SlidableListView *view() const { return m_view; }
    RecordListBody *body() const { return m_body; }

    // Starts the query and shows its rows when it ends (none when it fails).
    QCoro::Task<> readSqlite();
    // Asks, and on Delete removes the exam and reads the list again.
    QCoro::Task<> confirmAndDelete(ExamList row);
    QCoro::Task<bool> showDeleteConfirmDialog();
    QCoro::Task<> _deleteExamRecord(ExamList row);

signals:
    // The rows of a query are shown.
    void loaded();

private:
    ExamListModel *m_model;
    SlidableListView *m_view;
    RecordListBody *m_body;
};
