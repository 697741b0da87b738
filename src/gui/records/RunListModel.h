// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"

#include <QAbstractListModel>
#include <QList>

// The stored runs of a list, one row each, in the order read, and how a run's status reads.
class RunListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit RunListModel(bool showsDate, QObject *parent = nullptr);

    void setRows(QList<ExamHistory> rows);
    const ExamHistory &at(int row) const { return m_rows.at(row); }
    const QList<ExamHistory> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the exam code; AccessibleTextRole: the row as it reads.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // A paused run (not_finish 1) reads its progress, (answered/questions); any other its score,
    // 82.5%. A score above 80 passes; exactly 80 does not.
    static bool isPaused(const ExamHistory &run);
    static QString statusText(const ExamHistory &run);
    static bool passed(const ExamHistory &run);
    static QString dateText(const ExamHistory &run);
    // A timed run's clock mark: the time left of a paused run, the time used of a finished one
    // (45:00); empty for an untimed run. Its spoken form names what the time is.
    static QString timeMarkText(const ExamHistory &run);
    static QString timeMarkName(const ExamHistory &run);

private:
    bool m_showsDate;
    QList<ExamHistory> m_rows;
};
