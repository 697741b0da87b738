// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;
class ToastEntry;

// Where a toast sits in the window; the program uses `bottom` only.
enum class ToastPostion { bottom };

// Short messages above every screen. One toast at a time in the whole process: a newer toast
// takes over the shown one and restarts its clock, and only the newest toast's timer hides it.
class Toast
{
public:
    Toast() = delete;

    static constexpr int showTimeMs = 1000;
    static constexpr int fadeInMs = 100;
    static constexpr int fadeOutMs = 400;
    static constexpr ToastPostion position = ToastPostion::bottom;

    // Shows `message` above everything in the window of `context` for one second, then fades
    // it out; completes when this toast was hidden or taken over by a newer one.
    static QCoro::Task<> toast(const QWidget *context, QString message);

    // The overlay entry while a toast is shown or fading, else null.
    static ToastEntry *entry();
    static bool showing() { return s_showing; }
    static QString message() { return s_message; }

private:
    static inline QPointer<ToastEntry> s_entry;
    static inline bool s_showing = false;
    static inline QString s_message;
    // Counts the toasts started; a toast's timer acts only while it is the newest.
    static inline quint64 s_started = 0;
};
