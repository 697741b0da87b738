// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/shell/AppRoot.h"
#include "support/ManualClock.h"
#include "support/TestEnvironment.h"

#include <QObject>

#include <memory>

// The set-up the run screen tests share: English texts; for each test a fresh data directory,
// a blank run, a signed-in user, answers hidden and a run clock of its own; the window a test opened in m_root closed,
// and the waits it left queued finished, before its data directory goes; at the end the clocks
// of the last toasts run out before the process ends.
class RunScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    std::unique_ptr<TestEnvironment> m_env;
    // The run clock stands still unless a test moves it (ManualClock::active()).
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppRoot> m_root;
};
