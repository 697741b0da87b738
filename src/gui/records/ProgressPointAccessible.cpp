// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ProgressPointAccessible.h"

#include "gui/records/ProgressChart.h"

#include <QWidget>
#include <QWindow>

// Presents one chart point to screen readers, holding only the chart and the point's flat index.
// Each query resolves that index afresh through seriesAndPoint(), so the answers follow the
// chart's present points. An index past the last point, or a null chart, makes the item invalid
// and its answers empty.
ProgressPointAccessible::ProgressPointAccessible(ProgressChart *chart, int index)
    : AccessibleItem(chart), m_chart(chart)
    , m_index(index)
{
}

std::pair<int, int> ProgressPointAccessible::seriesAndPoint() const
{
    return m_chart ? m_chart->pointAt(m_index) : std::pair<int, int>{-1, -1};
}

bool ProgressPointAccessible::isValid() const
{
    return seriesAndPoint().first >= 0;
}

QString ProgressPointAccessible::text(QAccessible::Text type) const
{
    const auto [series, point] = seriesAndPoint();
    if (series < 0 || type != QAccessible::Name)
        return {};
    return m_chart->pointText(series, point);
}

QRect ProgressPointAccessible::rect() const
{
    const auto [series, point] = seriesAndPoint();
    if (series < 0)
        return {};
    const QPoint centre = m_chart->mapToGlobal(m_chart->positionOf(series, point));
    // Extends 5 pixels each way from the centre pixel: a centre at x = 100 covers 95 to 105, 11
    // pixels.
    return QRect(centre - QPoint(5, 5), QSize(11, 11));
}

QAccessible::State ProgressPointAccessible::state() const
{
    QAccessible::State state;
    const auto [series, point] = seriesAndPoint();
    if (series < 0)
        return state;
    state.focusable = true;
    state.selectable = true;
    const bool current = series == m_chart->currentSeries() && point == m_chart->currentPoint();
    state.selected = current;
    state.focused = current && m_chart->hasFocus();
    state.invisible = !m_chart->isVisible() || !m_chart->isSeriesShown(series);
    return state;
}

QStringList ProgressPointAccessible::actionNames() const
{
    return {pressAction()};
}

void ProgressPointAccessible::doAction(const QString &actionName)
{
    const auto [series, point] = seriesAndPoint();
    if (series < 0 || actionName != pressAction())
        return;
    // Must come first, as openCurrent() opens whichever point is current. For a hidden exam the
    // point still moves, but no review opens.
    m_chart->setCurrent(series, point);
    m_chart->openCurrent();
}
