// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RangeSlider.h"

#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/RangeSliderHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Keeps a lower and an upper value within fixed bounds and maps them to and from pixels. After
// construction the values change only in setValues(), which moves the two handle widgets, repaints
// and emits valuesChanged. A press on the track gets there through valueAt() and setHandleValue().
// Painting and handle placement both use positionOf() and trackY(), so the track, the labels and
// the knobs line up.
constexpr int sideRoom = 24;  // room left and right for a handle and its label
constexpr int labelHeight = 26;
constexpr int trackHeight = 4;

} // namespace

// A maximum below the minimum is raised to it, so the bounds given to std::clamp are in order;
// bounds of 5 and 2 leave 5 as the one possible value.
RangeSlider::RangeSlider(int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(std::max(minimum, maximum))
    , m_lower(minimum)
    , m_upper(std::max(minimum, maximum))
{
    setObjectName(QStringLiteral("rangeSlider"));
    RangeSliderHandle::installAccessibility();
    m_lowerHandle = new RangeSliderHandle(this, true);
    m_upperHandle = new RangeSliderHandle(this, false);
    m_lowerHandle->setObjectName(QStringLiteral("rangeStartHandle"));
    m_upperHandle->setObjectName(QStringLiteral("rangeEndHandle"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    placeHandles();
}

void RangeSlider::setValues(int lower, int upper)
{
    lower = std::clamp(lower, m_minimum, m_maximum);
    upper = std::clamp(upper, m_minimum, m_maximum);
    if (lower > upper)
        std::swap(lower, upper);
    // Unchanged values emit nothing, so a listener that writes the same values back does not start
    // a loop.
    if (lower == m_lower && upper == m_upper)
        return;
    m_lower = lower;
    m_upper = upper;
    placeHandles();
    update();
    emit valuesChanged(m_lower, m_upper);
}

void RangeSlider::setHandleValue(bool lower, int value)
{
    // The moved value stops at the other handle first, otherwise setValues() would swap the two:
    // with 3 and 7, moving the lower handle to 9 gives 7 and 7, not 7 and 9.
    if (lower)
        setValues(std::min(value, m_upper), m_upper);
    else
        setValues(m_lower, std::max(value, m_lower));
}

int RangeSlider::pageStep() const
{
    // Integer division gives 0 for a range shorter than 10, and a page step of 0 would not move
    // the handle.
    return std::max(1, (m_maximum - m_minimum) / 10);
}

int RangeSlider::valueAt(int x) const
{
    const int span = m_maximum - m_minimum;
    // At least 1, so a widget no wider than its two side rooms does not cause a division by zero.
    const int usable = std::max(1, width() - 2 * sideRoom);
    if (span == 0)
        return m_minimum;
    // At width 248 the usable part is 200; with a range of 0 to 10, x = 84 gives 60 / 200 = 0.3
    // and so the value 3. Positions beyond the track give the nearest bound.
    const double fraction = std::clamp(double(x - sideRoom) / usable, 0.0, 1.0);
    return m_minimum + int(std::lround(fraction * span));
}

int RangeSlider::positionOf(int value) const
{
    const int span = m_maximum - m_minimum;
    const int usable = std::max(1, width() - 2 * sideRoom);
    // A range of one value has no span to divide by, so both handles sit at the left end.
    if (span == 0)
        return sideRoom;
    return sideRoom + int(std::lround(double(value - m_minimum) / span * usable));
}

int RangeSlider::trackY() const
{
    return labelHeight + RangeSliderHandle::focusRing + RangeSliderHandle::diameter / 2;
}

QSize RangeSlider::sizeHint() const
{
    return {360, labelHeight + RangeSliderHandle::diameter + 2 * RangeSliderHandle::focusRing + 4};
}

QSize RangeSlider::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void RangeSlider::placeHandles()
{
    // The box is 20 + 2 * 8 = 36 wide to leave room for the focus ring. With trackY() at 44 its
    // top is at 26, just below the label area.
    const int box = RangeSliderHandle::diameter + 2 * RangeSliderHandle::focusRing;
    const int y = trackY() - box / 2;
    m_lowerHandle->setGeometry(positionOf(m_lower) - box / 2, y, box, box);
    m_upperHandle->setGeometry(positionOf(m_upper) - box / 2, y, box, box);
    m_lowerHandle->update();
    m_upperHandle->update();
}

void RangeSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHandles();
}

// A press on the track moves the nearer handle there.
void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int x = int(event->position().x());
    const int value = valueAt(x);
    // On a tie the upper handle moves, except when both handles share a value and the press is
    // below it: only the lower one can go down from there.
    const bool lower = std::abs(x - positionOf(m_lower)) < std::abs(x - positionOf(m_upper))
        || (m_lower == m_upper && value < m_lower);
    setHandleValue(lower, value);
    (lower ? m_lowerHandle : m_upperHandle)->setFocus(Qt::MouseFocusReason);
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor active = Theme::color(ThemeRole::Primary);
    QColor inactive = active;
    inactive.setAlpha(isEnabled() ? 70 : 30);
    const int y = trackY();

    painter.setPen(Qt::NoPen);
    painter.setBrush(inactive);
    painter.drawRoundedRect(QRectF(sideRoom, y - trackHeight / 2.0, width() - 2 * sideRoom, trackHeight), 2, 2);
    painter.setBrush(isEnabled() ? active : inactive);
    const int left = positionOf(m_lower);
    const int right = positionOf(m_upper);
    painter.drawRect(QRectF(left, y - trackHeight / 2.0 - 1, right - left, trackHeight + 2));

    // The value labels: a green bubble above each handle.
    QFont font = this->font();
    font.setPixelSize(TextSizes::pixels(TextSize::Caption));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    auto label = [&](int value, int centre) {
        const QString text = QString::number(value);
        const int w = std::max(26, metrics.horizontalAdvance(text) + 12);
        QRectF bubble(centre - w / 2.0, 1, w, labelHeight - 6);
        bubble.moveLeft(std::clamp<qreal>(bubble.left(), 0, width() - w));
        painter.setPen(Qt::NoPen);
        painter.setBrush(active);
        painter.drawRoundedRect(bubble, 6, 6);
        painter.setPen(Theme::color(ThemeRole::OnPrimary));
        painter.drawText(bubble, Qt::AlignCenter, text);
    };
    // A bubble is at least 26 wide, so centres less than 34 apart are each pushed 16 outwards: 10
    // apart becomes 42. Equal values share a single bubble.
    if (m_lower == m_upper || right - left < 34) {
        // Close together: one label each side of the pair, so they do not cover each other.
        label(m_lower, left - (m_lower == m_upper ? 0 : 16));
        if (m_lower != m_upper)
            label(m_upper, right + 16);
    } else {
        label(m_lower, left);
        label(m_upper, right);
    }
}
