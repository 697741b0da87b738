// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ProgressChart.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/progress/ScoreTrend.h"
#include "core/progress/StudyFigures.h"
#include "core/scoring/PassRule.h"
#include "core/scoring/ScoreText.h"
#include "gui/records/ProgressChartAccessible.h"
#include "gui/records/ProgressColors.h"

#include <QAccessible>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int hitRadius = 10;
constexpr qint64 dayMsecs = qint64(24) * 3600 * 1000;

QString scoreText(double score)
{
    return ScoreText::format(score);
}

} // namespace

ProgressChart::ProgressChart(QWidget *parent)
    : QChartView(parent)
{
    installAccessibility();
    setObjectName(QStringLiteral("progressChart"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(200);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(S::current().progress_chart());
    // A new look redraws the chart in its colours.
    Theme::follow(this, [this] {
        chart()->setBackgroundBrush(ProgressColors::background());
        if (!m_series.isEmpty())
            setSeries(m_series, m_legend);
    });
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setBackgroundRoundness(0);
}

void ProgressChart::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ProgressChartAccessible::factory);
        return true;
    }();
    Q_UNUSED(installed)
}

void ProgressChart::setSeries(QList<ProgressSeries> series, bool legend)
{
    QChart *chart = this->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    m_lines.clear();
    m_passLine = nullptr;
    m_series = std::move(series);
    m_legend = legend;
    buildAxes();
    for (int i = 0; i < m_series.size(); ++i)
        addLine(i);
    addPassLine();
    m_marker = new QScatterSeries;
    m_marker->setMarkerSize(16);
    m_marker->setColor(Qt::transparent);
    m_marker->setBorderColor(ProgressColors::focus());
    m_marker->setPen(QPen(ProgressColors::focus(), 2));
    chart->addSeries(m_marker);
    m_marker->attachAxis(m_time);
    m_marker->attachAxis(m_score);
    fitRange();
    chart->legend()->setVisible(legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(ProgressColors::axisText());
    for (QLegendMarker *marker : chart->legend()->markers()) {
        if (marker->series() == m_passLine || marker->series() == m_marker)
            marker->setVisible(false);
    }
    connectLegend();
    m_currentSeries = m_series.isEmpty() ? -1 : 0;
    m_currentPoint = m_series.isEmpty() ? -1 : int(m_series.first().points.size()) - 1;
    markCurrent();
    setAccessibleDescription(description());
    ProgressChartAccessible::pointsChanged(this);
    emit focusedSeriesChanged(m_currentSeries);
}

void ProgressChart::buildAxes()
{
    m_time = new QDateTimeAxis;
    m_time->setFormat(QStringLiteral("MMM dd"));
    m_time->setTickCount(5);
    m_time->setLabelsColor(ProgressColors::axisText());
    m_time->setGridLineColor(ProgressColors::grid());
    m_score = new QValueAxis;
    m_score->setRange(0, 100);
    m_score->setTickCount(6);
    m_score->setLabelFormat(QStringLiteral("%d"));
    m_score->setLabelsColor(ProgressColors::axisText());
    m_score->setGridLineColor(ProgressColors::grid());
    chart()->addAxis(m_time, Qt::AlignBottom);
    chart()->addAxis(m_score, Qt::AlignLeft);
}

void ProgressChart::addLine(int index)
{
    const ProgressSeries &exam = m_series.at(index);
    auto *line = new QLineSeries;
    line->setName(exam.examCode);
    line->setColor(ProgressColors::line(index));
    line->setPointsVisible(true);
    line->setMarkerSize(9);
    QList<QPointF> points;
    points.reserve(exam.points.size());
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> looks;
    for (int i = 0; i < exam.points.size(); ++i) {
        const ProgressPoint &point = exam.points.at(i);
        points.append(QPointF(qreal(point.startedMsecs), point.score));
        looks[i][QXYSeries::PointConfiguration::Color] = point.passed ? ProgressColors::passed() : ProgressColors::failed();
    }
    line->replace(points);
    line->setPointsConfiguration(looks);
    chart()->addSeries(line);
    line->attachAxis(m_time);
    line->attachAxis(m_score);
    m_lines.append(line);
}

void ProgressChart::addPassLine()
{
    m_passLine = new QLineSeries;
    m_passLine->setName(S::current().progress_pass_line());
    QPen pen(ProgressColors::passLine(), 1.5, Qt::DashLine);
    m_passLine->setPen(pen);
    chart()->addSeries(m_passLine);
    m_passLine->attachAxis(m_time);
    m_passLine->attachAxis(m_score);
}

void ProgressChart::connectLegend()
{
    for (int i = 0; i < m_lines.size(); ++i) {
        for (QLegendMarker *marker : chart()->legend()->markers(m_lines.at(i)))
            connect(marker, &QLegendMarker::clicked, this, [this, i] { setSeriesShown(i, !isSeriesShown(i)); });
    }
}

void ProgressChart::fitRange()
{
    qint64 first = 0;
    qint64 last = 0;
    bool any = false;
    for (const ProgressSeries &exam : std::as_const(m_series)) {
        for (const ProgressPoint &point : exam.points) {
            first = any ? std::min(first, point.startedMsecs) : point.startedMsecs;
            last = any ? std::max(last, point.startedMsecs) : point.startedMsecs;
            any = true;
        }
    }
    // Room on both sides, so that the first and last points are not cut by the axes.
    const qint64 margin = std::max<qint64>((last - first) / 20, dayMsecs / 2);
    first -= margin;
    last += margin;
    m_time->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    m_passLine->replace({QPointF(qreal(first), PassRule::passMark), QPointF(qreal(last), PassRule::passMark)});
}

bool ProgressChart::isSeriesShown(int series) const
{
    return series >= 0 && series < m_lines.size() && m_lines.at(series)->isVisible();
}

void ProgressChart::setSeriesShown(int series, bool shown)
{
    if (series < 0 || series >= m_lines.size())
        return;
    m_lines.at(series)->setVisible(shown);
    // A hidden exam keeps its legend entry, faded, so that it can be shown again.
    for (QLegendMarker *marker : chart()->legend()->markers(m_lines.at(series))) {
        marker->setVisible(true);
        QColor label = ProgressColors::axisText();
        label.setAlphaF(shown ? label.alphaF() : 0.3f);
        marker->setLabelBrush(label);
        QBrush brush = marker->brush();
        QColor colour = ProgressColors::line(series);
        colour.setAlphaF(shown ? 1.0f : 0.3f);
        brush.setColor(colour);
        marker->setBrush(brush);
    }
    markCurrent();
    ProgressChartAccessible::pointsChanged(this);
}

int ProgressChart::flatIndex(int series, int point) const
{
    int index = 0;
    for (int i = 0; i < series && i < m_series.size(); ++i)
        index += int(m_series.at(i).points.size());
    return index + point;
}

int ProgressChart::pointCount() const
{
    return flatIndex(int(m_series.size()), 0);
}

std::pair<int, int> ProgressChart::pointAt(int flatIndex) const
{
    for (int i = 0; i < m_series.size(); ++i) {
        const int size = int(m_series.at(i).points.size());
        if (flatIndex < size)
            return {i, flatIndex};
        flatIndex -= size;
    }
    return {-1, -1};
}

QPoint ProgressChart::positionOf(int series, int point) const
{
    const ProgressPoint &p = m_series.at(series).points.at(point);
    const QPointF inChart = chart()->mapToPosition(QPointF(qreal(p.startedMsecs), p.score), m_lines.at(series));
    return mapFromScene(chart()->mapToScene(inChart)) + viewport()->pos();
}

QString ProgressChart::description() const
{
    const QList<ProgressPoint> points = m_currentSeries < 0 ? QList<ProgressPoint>() : m_series.at(m_currentSeries).points;
    const StudyFigures figures = StudyFigures::of(points);
    return S::current().progress_chart_description(figures.finishedRuns,
                                                   scoreText(figures.latestScore), scoreText(figures.bestScore),
                                                   ScoreTrend::word(ScoreTrend::direction(points)));
}

QString ProgressChart::pointText(int series, int point) const
{
    const ProgressSeries &exam = m_series.at(series);
    const ProgressPoint &p = exam.points.at(point);
    const S &s = S::current();
    return s.progress_point(exam.examCode, Common::formatDatetimeEn(p.startedMsecs), scoreText(p.score),
                            p.passed ? s.progress_passed() : s.progress_failed(),
                            p.entireExam ? s.Entire_Exam() : s.Partial_Exam(), Common::ConstructTime(p.elapsedSeconds));
}

void ProgressChart::setCurrent(int series, int point)
{
    if (series < 0 || series >= m_series.size() || point < 0 || point >= m_series.at(series).points.size())
        return;
    const bool otherExam = series != m_currentSeries;
    m_currentSeries = series;
    m_currentPoint = point;
    markCurrent();
    if (otherExam) {
        setAccessibleDescription(description());
        emit focusedSeriesChanged(series);
    }
    announceCurrent();
}

void ProgressChart::markCurrent()
{
    if (!m_marker)
        return;
    if (!hasFocus() || !isSeriesShown(m_currentSeries) || m_currentPoint < 0) {
        m_marker->clear();
        return;
    }
    const ProgressPoint &p = m_series.at(m_currentSeries).points.at(m_currentPoint);
    m_marker->replace({QPointF(qreal(p.startedMsecs), p.score)});
}

void ProgressChart::announceCurrent()
{
    if (m_currentSeries < 0)
        return;
    setToolTip(QString());
    if (hasFocus() && isVisible())
        QToolTip::showText(mapToGlobal(positionOf(m_currentSeries, m_currentPoint)),
                           pointText(m_currentSeries, m_currentPoint), this);
    ProgressChartAccessible::focusPoint(this, flatIndex(m_currentSeries, m_currentPoint));
}

void ProgressChart::step(int dPoint, int dSeries)
{
    if (m_series.isEmpty())
        return;
    int series = m_currentSeries;
    int point = m_currentPoint;
    if (dSeries != 0) {
        // The next exam shown, keeping the point nearest in time.
        int candidate = series;
        do {
            candidate += dSeries;
        } while (candidate >= 0 && candidate < m_series.size() && !isSeriesShown(candidate));
        // Past the first or last exam the point stays, and is read again.
        if (candidate < 0 || candidate >= m_series.size())
            candidate = series;
        const qint64 when = m_series.at(series).points.at(point).startedMsecs;
        const QList<ProgressPoint> &points = m_series.at(candidate).points;
        int nearest = 0;
        for (int i = 1; i < points.size(); ++i) {
            if (std::abs(points.at(i).startedMsecs - when) < std::abs(points.at(nearest).startedMsecs - when))
                nearest = i;
        }
        series = candidate;
        point = nearest;
    }
    point = std::clamp(point + dPoint, 0, int(m_series.at(series).points.size()) - 1);
    setCurrent(series, point);
}

void ProgressChart::openCurrent()
{
    if (m_currentSeries >= 0 && m_currentPoint >= 0 && isSeriesShown(m_currentSeries))
        emit reviewRequested(m_series.at(m_currentSeries).points.at(m_currentPoint).id);
}

void ProgressChart::keyPressEvent(QKeyEvent *event)
{
    const int last = m_currentSeries < 0 ? 0 : int(m_series.at(m_currentSeries).points.size());
    switch (event->key()) {
    case Qt::Key_Left:
        step(-1, 0);
        break;
    case Qt::Key_Right:
        step(1, 0);
        break;
    case Qt::Key_Home:
        step(-last, 0);
        break;
    case Qt::Key_End:
        step(last, 0);
        break;
    case Qt::Key_Up:
        step(0, -1);
        break;
    case Qt::Key_Down:
        step(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openCurrent();
        break;
    case Qt::Key_Space:
        if (!m_legend)
            return event->ignore();
        setSeriesShown(m_currentSeries, !isSeriesShown(m_currentSeries));
        break;
    default:
        // Tab, Escape and the rest go on to the screen, not to the view's scrolling.
        event->ignore();
        return;
    }
    event->accept();
}

std::pair<int, int> ProgressChart::hit(const QPoint &position) const
{
    std::pair<int, int> found{-1, -1};
    int best = hitRadius * hitRadius + 1;
    for (int s = 0; s < m_series.size(); ++s) {
        if (!isSeriesShown(s))
            continue;
        for (int p = 0; p < m_series.at(s).points.size(); ++p) {
            const QPoint delta = positionOf(s, p) - position;
            const int distance = delta.x() * delta.x() + delta.y() * delta.y();
            if (distance < best) {
                best = distance;
                found = {s, p};
            }
        }
    }
    return found;
}

void ProgressChart::mousePressEvent(QMouseEvent *event)
{
    const auto [series, point] = event->button() == Qt::LeftButton ? hit(viewport()->mapTo(this, event->position().toPoint()))
                                                                    : std::pair<int, int>{-1, -1};
    if (series < 0) {
        // The legend and the rest of the chart.
        QChartView::mousePressEvent(event);
        return;
    }
    m_currentSeries = series;
    m_currentPoint = point;
    markCurrent();
    openCurrent();
    event->accept();
}

void ProgressChart::mouseMoveEvent(QMouseEvent *event)
{
    const auto [series, point] = hit(viewport()->mapTo(this, event->position().toPoint()));
    if (series >= 0) {
        setCursor(Qt::PointingHandCursor);
        QToolTip::showText(event->globalPosition().toPoint(), pointText(series, point), this);
    } else {
        unsetCursor();
        QToolTip::hideText();
    }
    QChartView::mouseMoveEvent(event);
}

void ProgressChart::focusInEvent(QFocusEvent *event)
{
    QChartView::focusInEvent(event);
    markCurrent();
}

void ProgressChart::focusOutEvent(QFocusEvent *event)
{
    QChartView::focusOutEvent(event);
    markCurrent();
}
