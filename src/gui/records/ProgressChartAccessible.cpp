// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ProgressChartAccessible.h"

#include "gui/records/ProgressChart.h"
#include "gui/records/ProgressPointAccessible.h"

// Presents the progress chart to assistive tools: the factory wraps a chart when Qt asks, and the
// chart's points become child items made on first demand. child() registers one
// ProgressPointAccessible per point and keeps the ids in m_points, which indexOfChild searches and
// focusChild reaches through child(). After the chart draws other points, pointsChanged has to run
// so that the old items are dropped and clients ask again.
ProgressChartAccessible::ProgressChartAccessible(ProgressChart *chart)
    : QAccessibleWidget(chart, QAccessible::Chart)
{
}

ProgressChartAccessible::~ProgressChartAccessible()
{
    forgetPoints();
}

QAccessibleInterface *ProgressChartAccessible::factory(const QString &className, QObject *object)
{
    // Null for any other class lets Qt go on to the next factory.
    if (className == QLatin1String("ProgressChart") && object && object->isWidgetType())
        return new ProgressChartAccessible(static_cast<ProgressChart *>(object));
    return nullptr;
}

ProgressChart *ProgressChartAccessible::chart() const
{
    return static_cast<ProgressChart *>(widget());
}

void ProgressChartAccessible::forgetPoints()
{
    // Qt's accessibility cache owns the registered items, so deleting by id frees the point
    // objects as well.
    for (QAccessible::Id id : std::as_const(m_points))
        QAccessible::deleteAccessibleInterface(id);
    m_points.clear();
}

void ProgressChartAccessible::pointsChanged(ProgressChart *chart)
{
    auto *self = static_cast<ProgressChartAccessible *>(QAccessible::queryAccessibleInterface(chart));
    if (!self)
        return;
    // The old items go before the events are sent, since a client may ask for children while it
    // handles them.
    self->forgetPoints();
    QAccessibleEvent reorder(chart, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
    QAccessibleEvent described(chart, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void ProgressChartAccessible::focusPoint(ProgressChart *chart, int index)
{
    QAccessibleEvent focus(chart, QAccessible::Focus);
    // The child is given by its index over all exams, the same index child() takes.
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

int ProgressChartAccessible::childCount() const
{
    return chart()->pointCount();
}

QAccessibleInterface *ProgressChartAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The list is rebuilt whole when its size differs: with 12 points and no ids yet, indexes 0 to
    // 11 are registered. A redraw with an equal count goes unnoticed here and relies on
    // pointsChanged.
    if (m_points.size() != childCount()) {
        const_cast<ProgressChartAccessible *>(this)->forgetPoints();
        for (int i = 0; i < childCount(); ++i)
            m_points.append(QAccessible::registerAccessibleInterface(new ProgressPointAccessible(chart(), i)));
    }
    return QAccessible::accessibleInterface(m_points.at(index));
}

int ProgressChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Items exist only once child() has made them; until then the result is -1.
    for (int i = 0; i < m_points.size(); ++i) {
        if (QAccessible::accessibleInterface(m_points.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *ProgressChartAccessible::focusChild() const
{
    if (!chart()->hasFocus() || chart()->currentSeries() < 0)
        return nullptr;
    return child(chart()->flatIndex(chart()->currentSeries(), chart()->currentPoint()));
}

QStringList ProgressChartAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << pressAction();
}

void ProgressChartAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        chart()->openCurrent();
    else
        QAccessibleWidget::doAction(actionName);
}
