// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

// Declares a childless accessible item that refers to its chart and a position in it, and holds no
// run data itself. ProgressChartAccessible creates these items and registers them with Qt, which
// then owns them.
class ProgressChart;

// One point of the progress chart as a screen reader sees it: an item named by its run. Press
// opens the run's review.
class ProgressPointAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ProgressPointAccessible(ProgressChart *chart, int index);

    bool isValid() const override;
    // A point is no QObject, so Qt cannot find its item by object; it is reached through the id
    // from its registration.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    std::pair<int, int> seriesAndPoint() const;

    // Becomes null when the chart is destroyed, as a client may still hold the item then.
    QPointer<ProgressChart> m_chart;
    // Counts over all exams, from 0.
    int m_index;
};
