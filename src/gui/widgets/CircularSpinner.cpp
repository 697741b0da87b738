#include "gui/widgets/CircularSpinner.h"

#include <QPainter>

namespace {

constexpr int turnMs = 1000;

} // namespace

CircularSpinner::CircularSpinner(const QColor &color, int size, int lineWidth, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
    , m_lineWidth(lineWidth)
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(size, size);
    m_tick.setInterval(33);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

QSize CircularSpinner::sizeHint() const
{
    return {m_size, m_size};
}

void CircularSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick.start();
}

void CircularSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}

void CircularSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = m_lineWidth / 2.0 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int start = -int(m_clock.elapsed() % turnMs * 360 / turnMs) * 16;
    painter.drawArc(ring, start, 270 * 16);
}
