// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/LineChartCanvas.h"

#include <QChartView>
#include <QHash>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// LineChartCanvas drawn by Qt Charts. The lines are drawn by Qt Charts; their point markers,
// one per finished run and in the run's colour, are stamped over them from one small picture
// per colour (Qt Charts would map and draw each marker on its own: 70 ms for 1,000 points).
class QtLineChartCanvas : public QChartView, public LineChartCanvas
{
public:
    explicit QtLineChartCanvas(QWidget *parent);

    QWidget *widget() override { return this; }
    QWidget *mouseArea() override { return viewport(); }
    void setLines(const QList<Line> &lines, const Look &look, bool legend, qint64 first, qint64 last) override;
    void setLineShown(int line, bool shown) override;
    bool isLineShown(int line) const override;
    void setMarker(std::optional<QPointF> value) override;
    void setLegendClicked(std::function<void(int line)> clicked) override { m_legendClicked = std::move(clicked); }
    QPoint positionOf(int line, QPointF value) const override;
    QRectF plotArea() const override;
    bool isLegendShown() const override;
    QRect legendEntry(int line) const override;
    QString legendText(int line) const override;
    QColor legendTextColour(int line) const override;

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void buildAxes(qint64 first, qint64 last);

    QList<Line> m_lines;
    QList<QLineSeries *> m_series;
    Look m_look;
    QCategoryAxis *m_time = nullptr;
    QValueAxis *m_score = nullptr;
    QScatterSeries *m_marker = nullptr;
    std::function<void(int)> m_legendClicked;
};
