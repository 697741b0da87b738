// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/TurningIndicator.h"

#include "gui/theme/Theme.h"


// Drives repaints with a timer but takes the animation's phase from a separate clock, so a late or
// dropped tick makes the motion coarser, not slower. The clock starts here and runs on while
// hidden; the timer starts when the widget is shown and stops when it is hidden, which spares
// wake-ups nobody would see.
TurningIndicator::TurningIndicator(ThemeRole color, int size, int intervalMs, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(size, size);
    m_tick.setInterval(intervalMs);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

QColor TurningIndicator::color() const
{
    return Theme::color(m_color);
}

QSize TurningIndicator::sizeHint() const
{
    return {m_size, m_size};
}

void TurningIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick.start();
}

void TurningIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}
