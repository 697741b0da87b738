// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QList>

class ProgressChart;

// What a screen reader sees of the progress chart: a chart with its name and description whose
// items are its points, each named by its date, score, result, mode and time taken. Press opens
// the review of the point the keyboard stands on.
class ProgressChartAccessible : public QAccessibleWidget
{
public:
    explicit ProgressChartAccessible(ProgressChart *chart);
    ~ProgressChartAccessible() override;

    static QAccessibleInterface *factory(const QString &className, QObject *object);
    // The chart drew other points or hid an exam: the items are made again.
    static void pointsChanged(ProgressChart *chart);
    // The keyboard reached the point with this index over all exams: it is announced.
    static void focusPoint(ProgressChart *chart, int index);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ProgressChart *chart() const;
    void forgetPoints();

    mutable QList<QAccessible::Id> m_points;
};
