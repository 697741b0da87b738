// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/DrawerHost.h"

#include "gui/theme/Theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Lays a drawer over its parent screen and dims the rest. It starts hidden; opening fits it to the
// screen, brings it to the front and takes the focus. An event filter on the screen keeps the size
// in step afterwards, and a press outside the drawer or Escape hides it again.
DrawerHost::DrawerHost(QWidget *drawer, QWidget *screen)
    : QWidget(screen)
    , m_drawer(drawer)
{
    setObjectName(QStringLiteral("drawerHost"));
    setFocusPolicy(Qt::StrongFocus);
    m_drawer->setParent(this);
    screen->installEventFilter(this);
    hide();
}

void DrawerHost::open()
{
    m_open = true;
    fitToScreen();
    show();
    raise();
    // Key presses go to the focused widget, so Escape would not arrive here without this.
    setFocus();
}

void DrawerHost::close()
{
    m_open = false;
    hide();
}

bool DrawerHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToScreen();
    return QWidget::eventFilter(watched, event);
}

void DrawerHost::fitToScreen()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    // On a screen 250 wide the drawer gets 250; on one 1000 wide it gets 304.
    m_drawer->setGeometry(0, 0, qMin(drawerWidth, width()), height());
}

void DrawerHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(ThemeRole::Scrim, 138)); // the usual scrim, at 54 %
}

void DrawerHost::mousePressEvent(QMouseEvent *event)
{
    // Presses that the drawer's widgets leave unhandled arrive here too, and must not close it.
    if (!m_drawer->geometry().contains(event->position().toPoint()))
        close();
}

void DrawerHost::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
