#include "gui/widgets/BusyDots.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int dotCount = 12;

} // namespace

BusyDots::BusyDots(const QColor &color, int size, int periodMs, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
    , m_periodMs(periodMs)
{
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(size, size);
    m_tick.setInterval(periodMs / dotCount);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

QSize BusyDots::sizeHint() const
{
    return {m_size, m_size};
}

void BusyDots::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick.start();
}

void BusyDots::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}

void BusyDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal phase = qreal(m_clock.elapsed() % m_periodMs) / m_periodMs;
    const int lit = int(phase * dotCount) % dotCount;
    const qreal dot = m_size / 6.0;
    const qreal radius = (m_size - dot) / 2.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < dotCount; ++i) {
        const int behind = (lit - i + dotCount) % dotCount;
        QColor color = m_color;
        color.setAlphaF(1.0 - 0.8 * behind / dotCount);
        painter.setBrush(color);
        const qreal angle = 2 * M_PI * i / dotCount - M_PI / 2;
        const QPointF at = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        const qreal scale = behind == 0 ? 1.0 : 0.7;
        painter.drawEllipse(at, dot / 2 * scale, dot / 2 * scale);
    }
}
