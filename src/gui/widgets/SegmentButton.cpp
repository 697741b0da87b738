// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/SegmentButton.h"

#include "gui/theme/Theme.h"

#include <QPainter>

namespace {

// Draws a radio button as centred text without the usual indicator: a filled rounded box marks the
// checked segment and an outline the focused one. The size hints and the painting share the
// padding and margin constants.
constexpr int paddingX = 6;
constexpr int paddingY = 8;
constexpr int marginY = 3; // the bar shows above and below the chosen segment

} // namespace

SegmentButton::SegmentButton(const QString &text, ThemeRole textColor, ThemeRole selectedTextColor, int fontSize,
                             int radius, QWidget *parent)
    : QRadioButton(text, parent)
    , m_textColor(textColor)
    , m_selectedTextColor(selectedTextColor)
    , m_radius(radius)
{
    QFont shown = font();
    shown.setPixelSize(fontSize);
    setFont(shown);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SegmentButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The vertical margin counts here because paintEvent() insets the box by it; a font 18 high
    // gives 18 + 2 * 11 + 2 = 42.
    return QSize(metrics.horizontalAdvance(text()) + 2 * paddingX + 2, metrics.height() + 2 * (paddingY + marginY) + 2);
}

QSize SegmentButton::minimumSizeHint() const
{
    return sizeHint();
}

void SegmentButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres the 1 pixel outline on whole pixels, so antialiasing does not smear
    // it over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, marginY + 0.5, -0.5, -marginY - 0.5);
    painter.setPen(hasFocus() ? QPen(Theme::color(ThemeRole::OutlineStrong), 1) : QPen(Qt::NoPen));
    painter.setBrush(isChecked() ? QBrush(Theme::color(ThemeRole::Surface)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, m_radius, m_radius);
    // Disabled takes precedence over checked.
    const ThemeRole ink = !isEnabled() ? ThemeRole::DisabledText : isChecked() ? m_selectedTextColor : m_textColor;
    painter.setPen(Theme::color(ink));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

bool SegmentButton::hitButton(const QPoint &position) const
{
    // The whole segment takes clicks, since the style's own hit area is meant for the standard
    // indicator and label, which are not drawn here.
    return rect().contains(position);
}
