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
        if (isInside(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_tracking = true;
            m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        }
        break;
    case QEvent::MouseButtonRelease:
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
