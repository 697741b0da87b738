// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/QtLineChartCanvas.h"

#include <QCategoryAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Shows scores from 0 to 100 over time as lines with a dot at each point, a dashed pass line and a
// clickable legend. setLines rebuilds the chart from the given data and must come first: until
// then the calls that take a line number find no series and do nothing or return an empty value.
// The index of a line is the same in m_lines and m_series, and the other methods rely on that. Qt
// Charts draws the lines, then drawForeground stamps the dots on top from m_lines.
constexpr qreal markerDiameter = 11;
constexpr qreal faded = 0.3;

// Scales the alpha the colour already has instead of replacing it: an alpha of 0.5 with a factor
// of 0.3 gives 0.15.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

} // namespace

// C linkage keeps the symbol name unmangled and default visibility exports it, so it can be looked
// up by name in a shared library. A new name or signature must be matched wherever it is looked
// up.
extern "C" __attribute__((visibility("default"))) LineChartCanvas *quizmere_make_line_chart_canvas(QWidget *parent)
{
    return new QtLineChartCanvas(parent);
}

QtLineChartCanvas::QtLineChartCanvas(QWidget *parent)
    : QChartView(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setBackgroundRoundness(0);
}

void QtLineChartCanvas::setLines(const QList<Line> &lines, const Look &look, bool legend, qint64 first, qint64 last)
{
    QChart *chart = this->chart();
    // This deletes the old series, so m_series and m_marker hold dangling pointers until they are
    // reset below.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        // removeAxis hands ownership back to the caller, so without the delete each setLines would
        // leak two axes.
        delete axis;
    }
    m_series.clear();
    m_marker = nullptr;
    m_lines = lines;
    // Stored before buildAxes runs, which takes its labels and colours from m_look.
    m_look = look;
    chart->setBackgroundBrush(look.background);
    buildAxes(first, last);
    for (int i = 0; i < lines.size(); ++i) {
        auto *series = new QLineSeries;
        series->setName(lines.at(i).name);
        series->setColor(lines.at(i).colour);
        series->replace(lines.at(i).points);
        chart->addSeries(series);
        // An axis can be attached only once both it and the series belong to the chart, hence
        // buildAxes and addSeries first.
        series->attachAxis(m_time);
        series->attachAxis(m_score);
        m_series.append(series);
        for (QLegendMarker *marker : chart->legend()->markers(series))
            connect(marker, &QLegendMarker::clicked, this, [this, i] {
                if (m_legendClicked)
                    m_legendClicked(i);
            });
    }
    // The pass line stays out of m_series, so it has no line number and gets no dots. Two points,
    // at the ends of the time range, are enough for a level line.
    auto *passLine = new QLineSeries;
    passLine->setName(look.passLineName);
    passLine->setPen(QPen(look.passLine, 1.5, Qt::DashLine));
    passLine->replace({QPointF(qreal(first), look.passMark), QPointF(qreal(last), look.passMark)});
    chart->addSeries(passLine);
    passLine->attachAxis(m_time);
    passLine->attachAxis(m_score);
    m_marker = new QScatterSeries;
    m_marker->setMarkerSize(16);
    m_marker->setColor(Qt::transparent);
    m_marker->setBorderColor(look.focus);
    m_marker->setPen(QPen(look.focus, 2));
    chart->addSeries(m_marker);
    m_marker->attachAxis(m_time);
    m_marker->attachAxis(m_score);
    chart->legend()->setVisible(legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(look.axisText);
    for (QLegendMarker *marker : chart->legend()->markers()) {
        if (marker->series() == passLine || marker->series() == m_marker)
            marker->setVisible(false);
    }
    // Laid out now, not on the next turn of the event loop: positions hold from here on.
    chart->layout()->activate();
    resetCachedContent();
    viewport()->update();
}

void QtLineChartCanvas::buildAxes(qint64 first, qint64 last)
{
    m_time = new QCategoryAxis;
    m_time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_time->setStartValue(qreal(first));
    // QCategoryAxis skips a label whose text is already there or whose value is not above the one
    // before, so the labels must be unique and in ascending time order.
    for (const TimeLabel &label : m_look.timeLabels)
        m_time->append(label.text, qreal(label.msecs));
    m_time->setLabelsColor(m_look.axisText);
    m_time->setGridLineColor(m_look.grid);
    m_time->setRange(qreal(first), qreal(last));
    // The last label stands centred on the plot's right edge: room for its right half.
    int rightHalf = 0;
    if (!m_look.timeLabels.isEmpty())
        rightHalf = QFontMetrics(m_time->labelsFont()).horizontalAdvance(m_look.timeLabels.last().text) / 2;
    // A last label 60 pixels wide needs 30 + 2 = 32 on the right; a narrow or absent one keeps the
    // usual 4.
    chart()->setMargins(QMargins(4, 4, std::max(4, rightHalf + 2), 4));
    m_score = new QValueAxis;
    m_score->setRange(0, 100);
    // Six ticks over 0 to 100 put a grid line at every 20.
    m_score->setTickCount(6);
    m_score->setLabelFormat(QStringLiteral("%d"));
    m_score->setLabelsColor(m_look.axisText);
    m_score->setGridLineColor(m_look.grid);
    chart()->addAxis(m_time, Qt::AlignBottom);
    chart()->addAxis(m_score, Qt::AlignLeft);
}

void QtLineChartCanvas::setLineShown(int line, bool shown)
{
    if (line < 0 || line >= m_series.size())
        return;
    m_series.at(line)->setVisible(shown);
    for (QLegendMarker *marker : chart()->legend()->markers(m_series.at(line))) {
        // Qt Charts hides a legend marker together with its series. Showing it again, after the
        // series has changed, keeps a hidden line's entry there to be clicked.
        marker->setVisible(true);
        marker->setLabelBrush(withAlpha(m_look.axisText, shown ? 1.0 : faded));
        QBrush brush = marker->brush();
        // Starts from the line's own colour, not the brush's present one, so repeated hiding does
        // not fade the entry further.
        brush.setColor(withAlpha(m_lines.at(line).colour, shown ? 1.0 : faded));
        marker->setBrush(brush);
    }
    viewport()->update();
}

bool QtLineChartCanvas::isLineShown(int line) const
{
    return line >= 0 && line < m_series.size() && m_series.at(line)->isVisible();
}

void QtLineChartCanvas::setMarker(std::optional<QPointF> value)
{
    if (!m_marker)
        return;
    if (value)
        m_marker->replace({*value});
    else
        m_marker->clear();
}

QPoint QtLineChartCanvas::positionOf(int line, QPointF value) const
{
    if (line < 0 || line >= m_series.size())
        return {};
    const QPointF inChart = chart()->mapToPosition(value, m_series.at(line));
    // mapFromScene gives viewport coordinates; adding the viewport's position turns them into this
    // widget's.
    return mapFromScene(chart()->mapToScene(inChart)) + viewport()->pos();
}

QRectF QtLineChartCanvas::plotArea() const
{
    return chart()->plotArea();
}

bool QtLineChartCanvas::isLegendShown() const
{
    return chart()->legend()->isVisible();
}

QRect QtLineChartCanvas::legendEntry(int line) const
{
    if (line < 0 || line >= m_series.size() || !isLegendShown())
        return {};
    // The legend lays its entries out in the order of the series, the hidden ones left out.
    const QList<QLegendMarker *> markers = chart()->legend()->markers();
    // Counts the visible entries ahead of this line; with two of them, its item is the third, at
    // index 2.
    int shownBefore = 0;
    for (QLegendMarker *marker : markers) {
        if (marker->series() == m_series.at(line))
            break;
        if (marker->isVisible())
            ++shownBefore;
    }
    const QList<QGraphicsItem *> entries = chart()->legend()->childItems();
    // The entries' items, in order, inside the legend's one child (its item group).
    QList<QGraphicsItem *> items;
    for (QGraphicsItem *group : entries) {
        for (QGraphicsItem *item : group->childItems()) {
            if (item->isVisible())
                items.append(item);
        }
    }
    // The item tree is internal to Qt Charts, so a layout with fewer items than expected gives an
    // empty rectangle.
    if (shownBefore >= items.size())
        return {};
    const QRectF inScene = items.at(shownBefore)->sceneBoundingRect();
    return mapFromScene(inScene).boundingRect().translated(viewport()->pos());
}

QString QtLineChartCanvas::legendText(int line) const
{
    if (line < 0 || line >= m_series.size())
        return {};
    const QList<QLegendMarker *> markers = chart()->legend()->markers(m_series.at(line));
    return markers.isEmpty() ? QString() : markers.first()->label();
}

QColor QtLineChartCanvas::legendTextColour(int line) const
{
    if (line < 0 || line >= m_series.size())
        return {};
    const QList<QLegendMarker *> markers = chart()->legend()->markers(m_series.at(line));
    return markers.isEmpty() ? QColor() : markers.first()->labelBrush().color();
}

void QtLineChartCanvas::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (m_series.isEmpty())
        return;
    // Every line shares the two axes: two mapped corners give the mapping of all the points, which
    // Qt Charts would otherwise work out one point at a time.
    const QPointF origin = chart()->mapToScene(chart()->mapToPosition(QPointF(0, 0), m_series.first()));
    const QPointF unit = chart()->mapToScene(chart()->mapToPosition(QPointF(1e9, 100), m_series.first())) - origin;
    const qreal xScale = unit.x() / 1e9;
    // Negative, as y grows downwards: if score 100 lies 300 above score 0, the scale is -3 and
    // score 60 lands 180 above.
    const qreal yScale = unit.y() / 100;
    // Widened by one marker, so that dots on the edge of the plot are still drawn.
    const QRectF plot = chart()->mapToScene(chart()->plotArea())
                            .boundingRect()
                            .adjusted(-markerDiameter, -markerDiameter, markerDiameter, markerDiameter);
    // One picture per colour, stamped at each point.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QHash<QRgb, QPixmap> stamps;
    // The returned reference points into the hash and may dangle after the next insert, so use it
    // at once.
    const auto stampOf = [&stamps, ratio](const QColor &colour) -> const QPixmap & {
        auto found = stamps.find(colour.rgba());
        if (found != stamps.end())
            return *found;
        // One spare pixel on each side for the smoothed edge: 11 + 2 = 13 at ratio 1, 17 + 2 = 19
        // at ratio 1.5.
        const int side = int(std::ceil(markerDiameter * ratio)) + 2;
        QPixmap stamp(side, side);
        stamp.fill(Qt::transparent);
        QPainter draw(&stamp);
        draw.setRenderHint(QPainter::Antialiasing);
        draw.setPen(Qt::NoPen);
        draw.setBrush(colour);
        draw.drawEllipse(QRectF(1, 1, markerDiameter * ratio, markerDiameter * ratio));
        draw.end();
        // Set only after painting, which works in device pixels.
        stamp.setDevicePixelRatio(ratio);
        return *stamps.insert(colour.rgba(), stamp);
    };
    // Distance from the stamp's corner to the dot's centre in logical units: 6.5 at ratio 1, 6 at
    // ratio 2.
    const qreal half = (markerDiameter + 2 / ratio) / 2;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_series.at(i)->isVisible())
            continue;
        const Line &line = m_lines.at(i);
        for (int p = 0; p < line.points.size(); ++p) {
            const QPointF value = line.points.at(p);
            const QPointF centre(origin.x() + value.x() * xScale, origin.y() + value.y() * yScale);
            if (!plot.contains(centre))
                continue;
            // Points beyond the end of pointColours take the line's colour.
            const QColor colour = p < line.pointColours.size() ? line.pointColours.at(p) : line.colour;
            painter->drawPixmap(centre - QPointF(half, half), stampOf(colour));
        }
    }
}
