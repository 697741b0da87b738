// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/BusyDots.h"

#include "gui/theme/Theme.h"

#include <QPainter>
#include <QtMath>

namespace {

// Paints a ring of dots whose brightest one is chosen from intoTurn(), the base class's position
// in the current turn. The base also receives one dot's share of the period, 1200 / 12 = 100 ms by
// default.
constexpr int dotCount = 12;

} // namespace

BusyDots::BusyDots(ThemeRole color, int size, int periodMs, QWidget *parent)
    : TurningIndicator(color, size, periodMs / dotCount, parent)
    , m_periodMs(periodMs)
{
    setObjectName(QStringLiteral("busyIndicator"));
}

void BusyDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal phase = qreal(intoTurn(m_periodMs)) / m_periodMs;
    // 450 ms into a 1200 ms turn gives 0.375 * 12 = 4.5, so dot 4 is lit.
    const int lit = int(phase * dotCount) % dotCount;
    const qreal dot = side() / 6.0;
    const qreal radius = (side() - dot) / 2.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < dotCount; ++i) {
        // Adding dotCount keeps the remainder from going negative: lit 1 and i 3 give 10 steps
        // behind, with alpha 1 - 0.8 * 10 / 12 = 0.33.
        const int behind = (lit - i + dotCount) % dotCount;
        QColor dotColor = color();
        dotColor.setAlphaF(1.0 - 0.8 * behind / dotCount);
        painter.setBrush(dotColor);
        // The quarter turn taken off puts dot 0 at the top.
        const qreal angle = 2 * M_PI * i / dotCount - M_PI / 2;
        const QPointF at = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        const qreal scale = behind == 0 ? 1.0 : 0.7;
        painter.drawEllipse(at, dot / 2 * scale, dot / 2 * scale);
    }
}
