// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/Toast.h"

#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorOverlay.h"
#include "gui/widgets/ToastEntry.h"

#include <QDebug>
#include <QTimer>

ToastEntry *Toast::entry()
{
    return s_entry.data();
}

bool Toast::showing()
{
    // Closing the window takes the entry and its clock with it.
    return s_showing && s_entry;
}

void Toast::toast(const QWidget *context, const QString &message)
{
    s_message = message;
    if (!s_entry) {
        Navigator *navigator = Navigator::of(context);
        if (!navigator) {
            qDebug() << "toast without a window:" << message;
            return;
        }
        s_entry = new ToastEntry;
        s_clock = new QTimer(s_entry);
        // A coarse timer may fire a little early, which would cut the toast short.
        s_clock->setTimerType(Qt::PreciseTimer);
        s_clock->setSingleShot(true);
        QObject::connect(s_clock.data(), &QTimer::timeout, s_entry.data(), &Toast::step);
        navigator->overlay()->insert(s_entry);
    }
    s_showing = true;
    s_entry->setMessage(message);
    s_entry->setShowing(true);
    s_clock->start(showTimeMs);
}

void Toast::step()
{
    if (!s_entry)
        return;
    if (s_showing) {
        s_showing = false;
        s_entry->setShowing(false);
        s_clock->start(fadeOutMs);
        return;
    }
    ToastEntry *entry = s_entry;
    s_entry = nullptr;
    if (auto *overlay = qobject_cast<NavigatorOverlay *>(entry->parentWidget()))
        overlay->remove(entry);
    else
        entry->deleteLater();
}
