// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionImageView.h"

#include <QPainter>

// Draws one picture and keeps its scaled pixmap, so repeated paints at the same size do not scale
// again. shownSize decides the geometry for both the layout, through heightForWidth, and
// paintEvent, so the reserved height matches what is drawn.
QuestionImageView::QuestionImageView(QImage image, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
{
    setObjectName(QStringLiteral("questionImage"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize QuestionImageView::shownSize(int width) const
{
    const QSize own = m_image.size();
    if (own.isEmpty() || width >= own.width())
        return own;
    // Multiplied in 64 bits so that large pictures do not overflow. A 1000x500 picture in a 400
    // pixel row gets 500 * 400 / 1000 = 200.
    const int height = int(qint64(own.height()) * qMax(width, 0) / own.width());
    return QSize(qMax(width, 0), height);
}

QSize QuestionImageView::sizeHint() const
{
    return m_image.size();
}

QSize QuestionImageView::minimumSizeHint() const
{
    // Lets the row become narrower than the picture instead of forcing the page to its width.
    return QSize(0, 0);
}

int QuestionImageView::heightForWidth(int width) const
{
    return shownSize(width).height();
}

void QuestionImageView::paintEvent(QPaintEvent *)
{
    const QSize size = shownSize(width());
    if (size.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // The ratio is compared too, as it can change when the window moves to another screen. At
    // ratio 2 a shown size of 400x200 needs a pixmap of 800x400.
    if (m_scaled.isNull() || m_scaled.deviceIndependentSize().toSize() != size || m_scaled.devicePixelRatio() != ratio) {
        if (size == m_image.size() && ratio == 1.0)
            m_scaled = QPixmap::fromImage(m_image);
        else
            m_scaled = QPixmap::fromImage(m_image.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_scaled);
}
