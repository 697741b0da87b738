// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamList.h"

#include <QAbstractListModel>
#include <QList>

// The imported exams of a list, one row each, in the order read.
class ExamListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ExamListModel(bool showsLength, QObject *parent = nullptr);

    void setRows(QList<ExamList> rows);
    const ExamList &at(int row) const { return m_rows.at(row); }
    const QList<ExamList> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the exam code; AccessibleTextRole: code, version and (when shown) the number
    // of questions, as the row reads.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool m_showsLength;
    QList<ExamList> m_rows;
};
