// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

#include <optional>

// The stored runs of a list, one row each, in the order read, and how a run's status reads.
class RunListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit RunListModel(bool showsDate, QObject *parent = nullptr);

    void setRows(QList<ExamHistory> rows);
    // The exams imported here (normalized unique codes); none: every run's exam counts as here.
    void setImportedExams(std::optional<QSet<QString>> codes);
    // Whether the run's exam is imported here: a run of another exam (from another computer, or
    // of an exam deleted here) is viewed from its stored copy, and a paused one is continued
    // only once its exam is imported.
    bool examHere(const ExamHistory &run) const;
    bool examHere(int row) const { return examHere(m_rows.at(row)); }
    const ExamHistory &at(int row) const { return m_rows.at(row); }
    const QList<ExamHistory> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the exam code; AccessibleTextRole: the row as it reads (with the exam's title
    // and a note when the exam is not imported here).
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
    std::optional<QSet<QString>> m_imported;
};
