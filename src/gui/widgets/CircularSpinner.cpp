// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/CircularSpinner.h"

#include "gui/theme/Theme.h"

#include <QPainter>

namespace {

// Paints a three-quarter arc whose start angle follows the base class's position in a one-second
// turn.
constexpr int turnMs = 1000;

} // namespace

CircularSpinner::CircularSpinner(ThemeRole color, int size, int lineWidth, QWidget *parent)
    : TurningIndicator(color, size, 33, parent)
    , m_lineWidth(lineWidth)
{
    setObjectName(QStringLiteral("spinner"));
}

void CircularSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color(), m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen's width falls outside the path, so a 2 px line needs 1.5 px of inset to stay
    // unclipped.
    const qreal inset = m_lineWidth / 2.0 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // drawArc() counts in sixteenths of a degree, anticlockwise; the minus makes it turn
    // clockwise. 250 ms gives -90 * 16 = -1440.
    const int start = -int(intoTurn(turnMs) * 360 / turnMs) * 16;
    painter.drawArc(ring, start, 270 * 16);
}
