// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/AccessibleItem.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

// Declares a childless accessible item that refers to its chart and a position in it, and holds no
// run data itself. ProgressChartAccessible creates these items and registers them with Qt, which
// then owns them.
class ProgressChart;

// One point of the progress chart as a screen reader sees it: an item named by its run. Press
// opens the run's review.
class ProgressPointAccessible : public AccessibleItem
{
public:
    ProgressPointAccessible(ProgressChart *chart, int index);

    bool isValid() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    std::pair<int, int> seriesAndPoint() const;

    // Becomes null when the chart is destroyed, as a client may still hold the item then.
    QPointer<ProgressChart> m_chart;
    // Counts over all exams, from 0.
    int m_index;
};
