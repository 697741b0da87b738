// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/QuitSignals.h"

#include <QObject>

class AppRoot;

// A quit signal (SIGTERM, SIGHUP, SIGINT) closes the window as the desktop's close does: a live
// run is kept first (AppRoot's close). The program decides what ends it (main quits once the
// window has closed, within a deadline).
class CloseOnSignals : public QObject
{
    Q_OBJECT
public:
    explicit CloseOnSignals(AppRoot &root);

signals:
    // The first quit signal arrived; the window is closing.
    void closing(int signalNumber);
    // The window closed after a quit signal.
    void closed();

private:
    QuitSignals m_signals;
    bool m_closing = false;
};
