// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ProgressChart.h"

#include "gui/records/ChartDays.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/progress/ScoreTrend.h"
#include "core/progress/StudyFigures.h"
#include "core/scoring/PassRule.h"
#include "core/scoring/ScoreText.h"
#include "gui/records/ProgressChartAccessible.h"
#include "gui/records/ProgressColors.h"

#include "gui/records/LineChartCanvas.h"
#include "gui/records/LineChartLibrary.h"

#include <QAccessible>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Holds the exams' points, a shown flag for each exam and one current point, and has a canvas draw
// them once it exists. setSeries() replaces that state, and draw() hands it to the canvas. Keys
// move the current point through step() and setCurrent(), while mouse events arrive through an
// event filter on the canvas and are matched to points by hit(). The state is kept apart from the
// canvas, so stepping, descriptions and accessible items work before there is one and when the
// library cannot be opened.
constexpr int hitRadius = 10;

QString scoreText(double score)
{
    return ScoreText::format(score);
}

} // namespace

ProgressChart::ProgressChart(QWidget *parent)
    : QWidget(parent)
{
    installAccessibility();
    setObjectName(QStringLiteral("progressChart"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(200);
    setAutoFillBackground(true);
    setAccessibleName(S::current().progress_chart());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A new look redraws the chart in its colours.
    Theme::follow(this, [this] {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ProgressColors::background());
        setPalette(palette);
        // The canvas is made only after the first show, so a theme change can come before there is
        // anything to redraw.
        if (m_canvas)
            draw();
    });
}

void ProgressChart::installAccessibility()
{
    // The static's initialiser runs once per process, so the factory is registered a single time
    // however many charts are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(ProgressChartAccessible::factory);
        return true;
    }();
    Q_UNUSED(installed)
}

// The flags and the current point are reset before draw(), which reads them. The signal goes out
// last, because its receivers look up the new exam through series(). Without exams both current
// indexes become -1, and the signal carries -1.
void ProgressChart::setSeries(QList<ProgressSeries> series, bool legend)
{
    m_series = std::move(series);
    m_legend = legend;
    m_shown = QList<bool>(m_series.size(), true);
    m_currentSeries = m_series.isEmpty() ? -1 : 0;
    m_currentPoint = m_series.isEmpty() ? -1 : int(m_series.first().points.size()) - 1;
    if (m_canvas)
        draw();
    setAccessibleDescription(description());
    ProgressChartAccessible::pointsChanged(this);
    emit focusedSeriesChanged(m_currentSeries);
}

// Showing the chart again before the timer fires can queue a second call, which makeCanvas() turns
// away through m_canvasTried.
void ProgressChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After the screen's first frame: the list comes first, the chart right after it.
    if (!m_canvas && !m_canvasTried)
        QTimer::singleShot(0, this, &ProgressChart::makeCanvas);
}

void ProgressChart::makeCanvas()
{
    if (m_canvasTried)
        return;
    // Set before the attempt, so a library that fails to open is tried and warned about once, not
    // at each show.
    m_canvasTried = true;
    m_canvas = LineChartLibrary::makeCanvas(this);
    if (!m_canvas) {
        qWarning().noquote() << "the progress chart cannot be drawn:" << LineChartLibrary::error();
        return;
    }
    layout()->addWidget(m_canvas->widget());
    m_canvas->widget()->show();
    // Lays the canvas out at once, so that it has its real size before draw() fills it.
    layout()->activate();
    m_canvas->mouseArea()->installEventFilter(this);
    m_canvas->setLegendClicked([this](int line) { setSeriesShown(line, !isSeriesShown(line)); });
    draw();
}

// Needs a canvas: callers test m_canvas first. Everything is rebuilt from m_series and m_shown, so
// it serves new points and new colours alike.
void ProgressChart::draw()
{
    QList<LineChartCanvas::Line> lines;
    qint64 first = 0;
    qint64 last = 0;
    bool any = false;
    for (int i = 0; i < m_series.size(); ++i) {
        const ProgressSeries &exam = m_series.at(i);
        LineChartCanvas::Line line;
        line.name = exam.examCode;
        line.colour = ProgressColors::line(i);
        line.points.reserve(exam.points.size());
        line.pointColours.reserve(exam.points.size());
        for (const ProgressPoint &point : exam.points) {
            line.points.append(QPointF(qreal(point.startedMsecs), point.score));
            line.pointColours.append(point.passed ? ProgressColors::passed() : ProgressColors::failed());
            // The flag lets the first point set both ends; otherwise the starting 0 would remain
            // the minimum. Points at 500 and then 300 give first 500, then 300, and last 500.
            // Hidden exams count too, so hiding a line does not change the time range.
            first = any ? std::min(first, point.startedMsecs) : point.startedMsecs;
            last = any ? std::max(last, point.startedMsecs) : point.startedMsecs;
            any = true;
        }
        lines.append(std::move(line));
    }
    const ChartDays days = ChartDays::around(first, last);
    LineChartCanvas::Look look;
    look.background = ProgressColors::background();
    look.axisText = ProgressColors::axisText();
    look.grid = ProgressColors::grid();
    look.focus = ProgressColors::focus();
    look.passLine = ProgressColors::passLine();
    look.passLineName = S::current().progress_pass_line();
    look.passMark = PassRule::passMark;
    look.timeLabels = days.labels;
    m_canvas->setLines(lines, look, m_legend, days.first, days.last);
    // Lines are handed over without their shown state, so exams hidden earlier are hidden again
    // here, for instance after a theme change.
    for (int i = 0; i < m_shown.size(); ++i) {
        if (!m_shown.at(i))
            m_canvas->setLineShown(i, false);
    }
    markCurrent();
}

QWidget *ProgressChart::viewport() const
{
    // Before the canvas exists the chart stands in for it, so the result is never null; the cast
    // is needed because this method is const.
    return m_canvas ? m_canvas->mouseArea() : const_cast<ProgressChart *>(this);
}

bool ProgressChart::isSeriesShown(int series) const
{
    return series >= 0 && series < m_shown.size() && m_shown.at(series);
}

void ProgressChart::setSeriesShown(int series, bool shown)
{
    if (series < 0 || series >= m_shown.size())
        return;
    // The flag is stored even without a canvas, and draw() applies it later. The marker is then
    // refreshed, since it must vanish with the current exam's line and return with it.
    m_shown[series] = shown;
    if (m_canvas)
        m_canvas->setLineShown(series, shown);
    markCurrent();
    ProgressChartAccessible::pointsChanged(this);
}

// Counts the points of all earlier exams, hidden ones included, and adds the point. With exams of
// 3 and 5 points, (1, 2) becomes 3 + 2 = 5. Passing the number of exams with point 0 gives the
// total, 8, which is how pointCount() works.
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

// Reverses flatIndex() by taking off each exam's size until the rest fits: with sizes 3 and 5,
// index 5 leaves 2 in the second exam, so (1, 2). An index of 8 or more there gives (-1, -1).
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

// Both indexes must be valid. The canvas answers in its own widget's coordinates, which are mapped
// to the chart's; without a canvas each point is placed at the chart's centre.
QPoint ProgressChart::positionOf(int series, int point) const
{
    const ProgressPoint &p = m_series.at(series).points.at(point);
    if (!m_canvas)
        return rect().center();
    const QPoint inCanvas = m_canvas->positionOf(series, QPointF(qreal(p.startedMsecs), p.score));
    return m_canvas->widget()->mapTo(this, inCanvas);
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

// Indexes out of range are ignored. The description and the signal follow only a change of exam,
// but the point is announced even when it is already current, which step() relies on at either
// end.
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
    if (!m_canvas)
        return;
    // The ring is drawn only while the chart has focus and the exam is shown; the current point
    // itself is kept, so the ring comes back at the same place.
    if (!hasFocus() || !isSeriesShown(m_currentSeries) || m_currentPoint < 0) {
        m_canvas->setMarker(std::nullopt);
        return;
    }
    const ProgressPoint &p = m_series.at(m_currentSeries).points.at(m_currentPoint);
    m_canvas->setMarker(QPointF(qreal(p.startedMsecs), p.score));
}

void ProgressChart::announceCurrent()
{
    if (m_currentSeries < 0)
        return;
    setToolTip(QString());
    if (hasFocus() && isVisible())
        QToolTip::showText(mapToGlobal(positionOf(m_currentSeries, m_currentPoint)),
                           pointText(m_currentSeries, m_currentPoint), this);
    // Accessible items are numbered over all exams, hence the flat index.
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
            // The strict comparison keeps the earlier point on a tie: from time 15, points at 10
            // and 20 give the one at 10.
            if (std::abs(points.at(i).startedMsecs - when) < std::abs(points.at(nearest).startedMsecs - when))
                nearest = i;
        }
        series = candidate;
        point = nearest;
    }
    // Clamping lets callers overshoot: with 4 points, Home passes -4 and End 4, landing on 0 and 3
    // from anywhere.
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
        // Without a legend there is no toggling, so Space is left to the parent widgets.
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
    // Starting one above the squared radius makes the limit inclusive: an offset of (6, 8) gives
    // 100 and hits, (10, 1) gives 101 and misses. Of several points in reach the nearest wins, and
    // the first found on a tie.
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

bool ProgressChart::eventFilter(QObject *watched, QEvent *event)
{
    if (m_canvas && watched == m_canvas->mouseArea()) {
        if (event->type() == QEvent::MouseButtonPress) {
            mousePressed(static_cast<QMouseEvent *>(event));
            // A press on a point is accepted and stops here; an ignored one goes on to the canvas,
            // which needs it for its legend clicks.
            return event->isAccepted();
        }
        if (event->type() == QEvent::MouseMove)
            mouseMoved(static_cast<QMouseEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressChart::mousePressed(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // The event's position is relative to the canvas's mouse area, while hit() compares in the
    // chart's coordinates. Buttons other than the left count as a miss.
    const auto [series, point] = event->button() == Qt::LeftButton
                                     ? hit(viewport()->mapTo(this, event->position().toPoint()))
                                     : std::pair<int, int>{-1, -1};
    if (series < 0) {
        // The legend and the rest of the chart.
        event->ignore();
        return;
    }
    m_currentSeries = series;
    m_currentPoint = point;
    markCurrent();
    openCurrent();
    event->accept();
}

void ProgressChart::mouseMoved(QMouseEvent *event)
{
    // Uses the same test as a press, so the hand cursor appears just where a left click would find
    // a point.
    const auto [series, point] = hit(viewport()->mapTo(this, event->position().toPoint()));
    if (series >= 0) {
        viewport()->setCursor(Qt::PointingHandCursor);
        QToolTip::showText(event->globalPosition().toPoint(), pointText(series, point), this);
    } else {
        viewport()->unsetCursor();
        QToolTip::hideText();
    }
}

void ProgressChart::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The marker depends on hasFocus(), so it is refreshed on gaining focus here and on losing it
    // below.
    markCurrent();
}

void ProgressChart::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    markCurrent();
}
