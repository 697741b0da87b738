// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/ProgressSeries.h"

#include <QList>
#include <QWidget>

class LineChartCanvas;

// The scores of finished runs over time, one line per exam, with the pass line at 80 and each
// point coloured passed or failed. Hovering a point shows its date, score, mode and time taken;
// a click on it asks for its review. With a legend (several exams) a click on an exam's entry
// shows or hides its line.
//
// From the keyboard: Left and Right step through the points of an exam, Home and End go to its
// first and last, Up and Down to the previous or next exam shown, Enter opens the point's review
// and, with a legend, Space shows or hides the exam's line. Screen readers see a chart with a
// name and a description, and each point as an item announced when it is reached.
//
// Qt Charts draws it from a library of its own, opened when the first chart is shown
// (LineChartLibrary); the drawing is made once the screen's first frame is out. Until then, and
// should that library be missing, the chart is an empty surface that keeps its points for the
// keyboard and screen readers.
class ProgressChart : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressChart(QWidget *parent = nullptr);

    // Draws `series`; `legend` shows the legend (the history screen) or hides it (one exam).
    void setSeries(QList<ProgressSeries> series, bool legend);
    const QList<ProgressSeries> &series() const { return m_series; }
    bool hasLegend() const { return m_legend; }

    // The point the keyboard stands on (the last of the first exam after drawing).
    int currentSeries() const { return m_currentSeries; }
    int currentPoint() const { return m_currentPoint; }
    void setCurrent(int series, int point);
    // The n-th point over all exams, in the order the accessible items are listed.
    int flatIndex(int series, int point) const;
    int pointCount() const;
    std::pair<int, int> pointAt(int flatIndex) const;

    bool isSeriesShown(int series) const;
    void setSeriesShown(int series, bool shown);
    // Where a point lies in this widget.
    QPoint positionOf(int series, int point) const;
    // The drawing, made when the chart is first shown (null before, or without the library), and
    // the widget that takes the mouse.
    LineChartCanvas *canvas() const { return m_canvas; }
    QWidget *viewport() const;

    // The exam the keyboard stands on (the one practised most recently after drawing), whose
    // runs the description and the study figures count; -1 without exams.
    int focusedSeries() const { return m_currentSeries; }
    // Of the focused exam: "12 finished runs, latest 85.0 %, best 92.5 %, rising"
    QString description() const;
    // "AZ-900, Mar 05 , 2024   09:07: 85.0 %, passed, Entire Exam, 00:12:30"
    QString pointText(int series, int point) const;

    // Opens the review of the point the keyboard stands on.
    void openCurrent();

    // Installs the accessibility factory of the chart (once per process).
    static void installAccessibility();

signals:
    void reviewRequested(qint64 runId);
    void focusedSeriesChanged(int series);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeCanvas();
    void draw();
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void markCurrent();
    void announceCurrent();
    void step(int dPoint, int dSeries);
    // The point under `position` (within a few pixels), or (-1, -1).
    std::pair<int, int> hit(const QPoint &position) const;

    QList<ProgressSeries> m_series;
    // Whether each exam's line is shown (all after drawing; the legend hides and shows them).
    QList<bool> m_shown;
    LineChartCanvas *m_canvas = nullptr;
    bool m_canvasTried = false;
    bool m_legend = false;
    int m_currentSeries = -1;
    int m_currentPoint = -1;
};
