// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A chart of lines over time, drawn by Qt Charts in a library of its own (src/charts, opened by
// LineChartLibrary when the first chart is shown), so that the program starts without Qt Charts
// and the OpenGL libraries it brings. Only Qt's own types cross between the two; the chart knows
// nothing of runs or scores.
//
// Values are (milliseconds since the epoch, 0..100); positions are in widget()'s coordinates.
class LineChartCanvas
{
public:
    struct Line
    {
        QString name;
        QColor colour;
        QList<QPointF> points;
        // The colour of each point's marker, one per point.
        QList<QColor> pointColours;
    };
    // A label under the time axis, with its grid line.
    struct TimeLabel
    {
        qint64 msecs = 0;
        QString text;
    };
    struct Look
    {
        QColor background;
        QColor axisText;
        QColor grid;
        QColor focus;
        QColor passLine;
        QString passLineName;
        double passMark = 0;
        // Where the time axis is labelled, from its first to its last value.
        QList<TimeLabel> timeLabels;
    };

    virtual ~LineChartCanvas() = default;

    // The view, a child of the parent it was made for.
    virtual QWidget *widget() = 0;
    // The widget that receives the mouse (the view's viewport).
    virtual QWidget *mouseArea() = 0;

    // Draws `lines` over the time from `first` to `last` (milliseconds), with a dashed line at the
    // pass mark across it and the look's time labels; `legend` shows the lines' names under the plot.
    virtual void setLines(const QList<Line> &lines, const Look &look, bool legend, qint64 first, qint64 last) = 0;
    // Shows or hides a line; a hidden line keeps its legend entry, faded.
    virtual void setLineShown(int line, bool shown) = 0;
    virtual bool isLineShown(int line) const = 0;
    // The ring around the point the keyboard stands on, or none.
    virtual void setMarker(std::optional<QPointF> value) = 0;
    // Called with the line whose legend entry was clicked.
    virtual void setLegendClicked(std::function<void(int line)> clicked) = 0;

    virtual QPoint positionOf(int line, QPointF value) const = 0;
    virtual QRectF plotArea() const = 0;
    virtual bool isLegendShown() const = 0;
    // A line's legend entry: where it is, its text and the colour of that text.
    virtual QRect legendEntry(int line) const = 0;
    virtual QString legendText(int line) const = 0;
    virtual QColor legendTextColour(int line) const = 0;
};

// The function of the chart library that makes a canvas.
extern "C" {
using MakeLineChartCanvas = LineChartCanvas *(QWidget *parent);
}
