// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/NavigatorOverlay.h"

#include <QEvent>

// Stretches its child widgets over the whole overlay and uses Qt's list of children as the only
// record of its entries. insert() adopts and sizes an entry, each resize sizes them again, and
// remove() takes one away, ignoring null and widgets that belong to another parent.
NavigatorOverlay::NavigatorOverlay(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigatorOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void NavigatorOverlay::insert(QWidget *entry)
{
    entry->setParent(this);
    entry->setAttribute(Qt::WA_TransparentForMouseEvents);
    entry->setGeometry(rect());
    entry->show();
    entry->raise();
}

void NavigatorOverlay::remove(QWidget *entry)
{
    if (!entry || entry->parentWidget() != this)
        return;
    // Hidden at once because deleteLater() waits for the event loop; until then the entry still
    // appears in entries().
    entry->hide();
    entry->deleteLater();
}

QList<QWidget *> NavigatorOverlay::entries() const
{
    return findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

bool NavigatorOverlay::event(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        layoutEntries();
    return QWidget::event(event);
}

void NavigatorOverlay::layoutEntries()
{
    for (QWidget *entry : entries())
        entry->setGeometry(rect());
}
