// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeRole.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The common part of the small busy indicators: a square of a fixed size in one colour, repainted
// at a steady interval while shown (and not at all while hidden). A subclass paints the picture
// for the time elapsed.
class TurningIndicator : public QWidget
{
    Q_OBJECT
public:
    QSize sizeHint() const override;

protected:
    TurningIndicator(ThemeRole color, int size, int intervalMs, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QColor color() const;
    int side() const { return m_size; }
    // Milliseconds into the current turn of `periodMs`.
    qint64 intoTurn(int periodMs) const { return m_clock.elapsed() % periodMs; }

private:
    ThemeRole m_color;
    int m_size;
    QElapsedTimer m_clock;
    QTimer m_tick;
};
