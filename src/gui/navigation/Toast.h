// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

class QTimer;
class QWidget;
class ToastEntry;

// Where a toast sits in the window; the program uses `bottom` only.
enum class ToastPostion { bottom };

// Short messages above every screen. One toast at a time in the whole process: a newer toast
// takes over the shown one and restarts its clock, and only the newest toast's timer hides it.
// The clock belongs to the shown entry, so nothing is left waiting once its window is gone.
class Toast
{
public:
    Toast() = delete;

    static constexpr int showTimeMs = 1000;
    static constexpr int fadeInMs = 100;
    static constexpr int fadeOutMs = 400;
    static constexpr ToastPostion position = ToastPostion::bottom;

    // Shows `message` above everything in the window of `context` for one second, then fades
    // it out and removes the entry.
    static void toast(const QWidget *context, const QString &message);

    // The overlay entry while a toast is shown or fading, else null.
    static ToastEntry *entry();
    static bool showing();
    static QString message() { return s_message; }

private:
    // The clock's next step: hide the shown card, or remove the faded entry.
    static void step();

    static inline QPointer<ToastEntry> s_entry;
    // A child of the entry: restarted by every toast, so only the newest toast's time counts.
    static inline QPointer<QTimer> s_clock;
    static inline bool s_showing = false;
    static inline QString s_message;
};
