// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/SwipePager.h"

#include <QApplication>
#include <QMouseEvent>

SwipePager::SwipePager(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("swipePager"));
    qApp->installEventFilter(this);
}

SwipePager::~SwipePager()
{
    qApp->removeEventFilter(this);
}

bool SwipePager::isInside(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool SwipePager::isClaimed(QObject *object) const
{
    for (auto *widget = qobject_cast<QWidget *>(object); widget && widget != this; widget = widget->parentWidget()) {
        if (widget->property("claimsHorizontalDrag").toBool())
            return true;
    }
    return false;
}

void SwipePager::swipe(int direction)
{
    const int target = currentIndex() + direction;
    if (target >= 0 && target < count())
        setCurrentIndex(target);
}

// Watches the events of the pages without taking them: a click stays a click, only a release
// far enough sideways from its press turns the page.
bool SwipePager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press that no widget takes travels up to the parents (as a copy with the same
        // timestamp); only its first receiver, the widget under the pointer, tells whether the
        // drag is claimed.
        if (isInside(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && (!m_pressed || static_cast<QMouseEvent *>(event)->timestamp() != m_pressTimestamp)) {
            m_pressed = true;
            m_pressTimestamp = static_cast<QMouseEvent *>(event)->timestamp();
            m_tracking = !isClaimed(watched);
            m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = false;
        if (m_tracking && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_tracking = false;
            const QPoint moved = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressAt;
            if (qAbs(moved.x()) >= swipeDistance && qAbs(moved.x()) > 2 * qAbs(moved.y()))
                swipe(moved.x() < 0 ? 1 : -1);
        }
        break;
    default:
        break;
    }
    return QStackedWidget::eventFilter(watched, event);
}
