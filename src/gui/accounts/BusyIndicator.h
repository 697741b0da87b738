// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Shows that requests are under way: visible while at least one runs. The screen's buttons
// stay usable meanwhile.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    void begin();
    void end();
    bool isBusy() const { return m_running > 0; }

private:
    int m_running = 0;
};
