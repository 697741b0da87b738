#include "gui/widgets/TabBand.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TabBand::TabBand(const QStringList &titles, const QColor &band, const QColor &indicator, QWidget *parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_band(band)
    , m_indicator(indicator)
{
    setObjectName(QStringLiteral("tabBand"));
    setFixedHeight(bandHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QFont labelFont = font();
    labelFont.setPixelSize(16);
    labelFont.setWeight(QFont::Medium);
    setFont(labelFont);
}

void TabBand::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_titles.size() || index == m_current)
        return;
    m_current = index;
    update();
    emit currentChanged(index);
}

QRect TabBand::tabRect(int index) const
{
    if (m_titles.isEmpty())
        return {};
    const int count = static_cast<int>(m_titles.size());
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, bandHeight);
}

void TabBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_band);
    painter.setPen(Qt::black);
    for (int i = 0; i < m_titles.size(); ++i)
        painter.drawText(tabRect(i), Qt::AlignCenter, m_titles.at(i));
    const QRect current = tabRect(m_current);
    painter.fillRect(QRect(current.left(), bandHeight - indicatorWeight, current.width(), indicatorWeight), m_indicator);
}

void TabBand::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_titles.size(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TabBand::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        setCurrentIndex(m_current - 1);
    else if (event->key() == Qt::Key_Right)
        setCurrentIndex(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}
