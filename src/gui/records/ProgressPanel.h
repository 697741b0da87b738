// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"

#include <QWidget>

class ProgressChart;
class StudyFiguresView;

// The progress chart with the study figures under it, drawn from the rows a run list has just
// read (no stored copy decoded). Hidden while there is no finished run to draw.
class ProgressPanel : public QWidget
{
    Q_OBJECT
public:
    // `perExam`: one line per exam practised most recently, with a legend (the history screen).
    explicit ProgressPanel(bool perExam, QWidget *parent = nullptr);

    void setRows(const QList<ExamHistory> &rows);
    // Hides the panel whatever it holds (a tab that lists every exam).
    void clear();

    ProgressChart *chart() const { return m_chart; }
    StudyFiguresView *figures() const { return m_figures; }

signals:
    void reviewRequested(qint64 runId);

private:
    void showFiguresOf(int series);

    bool m_perExam;
    ProgressChart *m_chart;
    StudyFiguresView *m_figures;
};
