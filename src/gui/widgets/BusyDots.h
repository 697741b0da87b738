// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/TurningIndicator.h"

// A busy indicator: a ring of dots that light up in turn, one turn per period.
class BusyDots : public TurningIndicator
{
    Q_OBJECT
public:
    explicit BusyDots(ThemeRole color, int size = 50, int periodMs = 1200, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_periodMs;
};
