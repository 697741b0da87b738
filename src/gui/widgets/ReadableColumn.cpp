// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ReadableColumn.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

ReadableColumn::ReadableColumn(QWidget *widget)
    : QObject(widget)
    , m_own(widget->layout() ? widget->layout()->contentsMargins() : QMargins())
{
    widget->installEventFilter(this);
}

void ReadableColumn::keep(QWidget *widget)
{
    new ReadableColumn(widget);
}

QMargins ReadableColumn::marginsFor(int width, const QMargins &own)
{
    if (width <= threshold)
        return own;
    const int side = (width - column) / 2;
    return QMargins(std::max(own.left(), side), own.top(), std::max(own.right(), width - column - side), own.bottom());
}

bool ReadableColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        auto *widget = static_cast<QWidget *>(watched);
        if (QLayout *layout = widget->layout()) {
            const QMargins margins = marginsFor(widget->width(), m_own);
            if (layout->contentsMargins() != margins) {
                layout->setContentsMargins(margins);
                // Laid out now, within this resize: the request that the new margins post would
                // lay the column out once more, after it has been shown and painted.
                layout->activate();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
