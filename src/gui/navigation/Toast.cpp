// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/Toast.h"

#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorOverlay.h"
#include "gui/widgets/ToastEntry.h"

#include <QCoroTimer>
#include <QDebug>
#include <QTimer>

namespace {

// A precise wait: a coarse timer may fire a little early, which would cut the toast short.
QCoro::Task<> waitMs(int milliseconds)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(milliseconds);
    co_await timer;
}

} // namespace

ToastEntry *Toast::entry()
{
    return s_entry.data();
}

QCoro::Task<> Toast::toast(const QWidget *context, QString message)
{
    s_message = message;
    // The number marks this call: if toast 5 is waiting when toast 6 starts, s_started becomes 6,
    // and toast 5 returns at its next check and leaves the entry to toast 6.
    const quint64 mine = ++s_started;

    Navigator *navigator = Navigator::of(context);
    // An entry still shown or fading is reused where it is; a navigator is needed only to place a
    // new one.
    if (!s_entry) {
        if (!navigator) {
            qDebug() << "toast without a window:" << message;
            co_return;
        }
        s_entry = new ToastEntry;
        navigator->overlay()->insert(s_entry);
    }
    s_showing = true;
    s_entry->setMessage(message);
    s_entry->setShowing(true);

    co_await waitMs(showTimeMs);
    if (mine != s_started)
        co_return;
    s_showing = false;
    // The entry may have been destroyed with its overlay during the wait, which leaves the
    // QPointer null.
    if (s_entry)
        s_entry->setShowing(false);

    co_await waitMs(fadeOutMs);
    if (mine != s_started)
        co_return;
    if (s_entry) {
        if (auto *overlay = qobject_cast<NavigatorOverlay *>(s_entry->parentWidget()))
            overlay->remove(s_entry);
        else
            s_entry->deleteLater();
    }
    // After deleteLater() the object still lives for a moment, so the pointer is cleared by hand;
    // a toast started before the deletion then makes a new entry instead of reusing the dying one.
    s_entry = nullptr;
}
