// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/CloseOnSignals.h"

#include "gui/shell/AppRoot.h"

// Answers the first quit signal with closing() and then a close of the window; later signals are
// dropped because m_closing stays set. The window's closed() is passed on only if a signal has
// arrived before it.
CloseOnSignals::CloseOnSignals(AppRoot &root)
    : QObject(&root)
{
    connect(&m_signals, &QuitSignals::quitRequested, this, [this, &root](int signalNumber) {
        if (m_closing)
            return;
        m_closing = true;
        emit closing(signalNumber);
        root.close();
    });
    connect(&root, &AppRoot::closed, this, [this] {
        if (m_closing)
            emit closed();
    });
}
