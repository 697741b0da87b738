// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QAbstractListModel>

class ExamSessionService;

// The rows of the question navigator for one filter: each row is a question of the run with
// its position in the run, its ID and the answer given.
class ExamListSelectModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Wrong is offered in a review only.
    enum Filter { All = 0, Incomplete = 1, Marked = 2, Wrong = 3 };
    enum Role {
        AnswerRole = Qt::UserRole + 1, // Questions::answer()
        PositionRole,                  // index of the question in the run
        HighlightRole,                 // the row of the question on screen (All only)
    };

    explicit ExamListSelectModel(const ExamSessionService &session, QObject *parent = nullptr);

    // Rebuilds the rows from the run state (ExamSessionService): every question for All, the
    // questions from the current position on for Incomplete, the marked ones for Marked; each
    // in run order; Wrong lists the questions scoring finds incorrect.
    void setFilter(int filterIndex);
    int filter() const { return m_filter; }
    // The row of a position, or -1 when the filter leaves it out.
    int rowOfPosition(qsizetype position) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row
    {
        qsizetype position;
        QuestionPtr question;
    };

    const ExamSessionService &m_session;
    QList<Row> m_rows;
    int m_filter = All;
};
