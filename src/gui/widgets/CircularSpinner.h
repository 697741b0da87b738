// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/TurningIndicator.h"

// A small circular busy indicator: a thin arc turning round, animated only while shown.
class CircularSpinner : public TurningIndicator
{
    Q_OBJECT
public:
    explicit CircularSpinner(ThemeRole color, int size = 24, int lineWidth = 2, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_lineWidth;
};
