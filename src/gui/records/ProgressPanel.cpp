// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ProgressPanel.h"

#include "core/progress/ProgressSeries.h"
#include "core/progress/StudyFigures.h"
#include "gui/records/ProgressChart.h"
#include "gui/records/ProgressColors.h"
#include "gui/records/StudyFiguresView.h"

#include <QVBoxLayout>

ProgressPanel::ProgressPanel(bool perExam, QWidget *parent)
    : QWidget(parent)
    , m_perExam(perExam)
    , m_chart(new ProgressChart(this))
    , m_figures(new StudyFiguresView(this))
{
    setObjectName(QStringLiteral("progressPanel"));
    setAutoFillBackground(true);
    Theme::follow(this, [this] {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ProgressColors::background());
        setPalette(palette);
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_chart, 1);
    column->addWidget(m_figures);
    connect(m_chart, &ProgressChart::reviewRequested, this, &ProgressPanel::reviewRequested);
    connect(m_chart, &ProgressChart::focusedSeriesChanged, this, &ProgressPanel::showFiguresOf);
    hide();
}

void ProgressPanel::setRows(const QList<ExamHistory> &rows)
{
    // One exam's tab draws every finished run it lists; the history screen the exams practised
    // most recently.
    QList<ProgressSeries> series = ProgressSeries::fromRows(rows, m_perExam ? ProgressSeries::maxSeries : 1);
    if (series.isEmpty()) {
        clear();
        return;
    }
    // The figures follow the chart's exam (focusedSeriesChanged).
    m_chart->setSeries(std::move(series), m_perExam);
    show();
}

// Figures of one exam, the one the chart stands on: named when the chart draws several.
void ProgressPanel::showFiguresOf(int series)
{
    if (series < 0 || series >= m_chart->series().size())
        return;
    const ProgressSeries &exam = m_chart->series().at(series);
    m_figures->setFigures(StudyFigures::of(exam.points), m_perExam ? exam.examCode : QString());
}

void ProgressPanel::clear()
{
    m_chart->setSeries({}, m_perExam);
    hide();
}
