// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointer>
#include <QStackedWidget>

// Pages side by side, one shown at a time; a horizontal swipe with the mouse moves to the
// neighbouring page. A widget that takes horizontal drags itself (a slidable list row) sets
// the property `claimsHorizontalDrag` to true, and drags that start on it are left to it.
class SwipePager : public QStackedWidget
{
    Q_OBJECT
public:
    static constexpr int swipeDistance = 80;

    explicit SwipePager(QWidget *parent = nullptr);
    ~SwipePager() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInside(QObject *object) const;
    bool isClaimed(QObject *object) const;
    void swipe(int direction);

    bool m_tracking = false;
    bool m_pressed = false;
    quint64 m_pressTimestamp = 0;
    QPoint m_pressAt;
};
