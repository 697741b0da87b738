// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ToggleSwitch.h"

#include "gui/theme/Theme.h"


#include <QKeyEvent>
#include <QPainter>

namespace {

// Paints a checkable button as a track with a thumb. QAbstractButton keeps the checked state and
// does the toggling; the code here reads that state, the focus and the enabled flag at each paint
// and stores nothing itself. The three sizes below feed both the size hint and the painting, so
// they must fit together.
constexpr int trackWidth = 36;
constexpr int trackHeight = 14;
constexpr int thumbSize = 20;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    // Leaves room for the focus disc: with a radius of 17 it is 34 high in a widget of 36, and it
    // reaches 7 pixels past a track that starts 8 in.
    return {trackWidth + 16, thumbSize + 16};
}

void ToggleSwitch::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Goes the way of a mouse click, signals included, and does nothing on a disabled button.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool ToggleSwitch::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor on = Theme::color(ThemeRole::Primary);
    const QRectF track((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0, trackWidth, trackHeight);

    if (hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(ThemeRole::Ink, 25));
        // QRectF::right() is left plus width, without QRect's minus one, so the disc shares the
        // thumb's centre.
        const qreal x = isChecked() ? track.right() - thumbSize / 2.0 : track.left() + thumbSize / 2.0;
        painter.drawEllipse(QPointF(x, track.center().y()), thumbSize / 2.0 + 7, thumbSize / 2.0 + 7);
    }

    painter.setPen(Qt::NoPen);
    // Disabled, on or off, the switch loses its colour: a faded track and a thumb in the
    // disabled text colour, still on the side of its state.
    QColor trackColor = !isEnabled() ? Theme::color(ThemeRole::DisabledText) : isChecked() ? on : Theme::color(ThemeRole::OutlineStrong);
    trackColor.setAlpha(!isEnabled() ? 60 : isChecked() ? 130 : 110);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);

    // In a widget 52 wide the track runs from 8 to 44, so the thumb starts at 8 when off and at 24
    // when on.
    const qreal thumbX = isChecked() ? track.right() - thumbSize : track.left();
    const QRectF thumb(thumbX, (height() - thumbSize) / 2.0, thumbSize, thumbSize);
    // Painted before the thumb and one pixel lower, so only a rim shows below it.
    painter.setBrush(Theme::color(ThemeRole::Shadow, 40));
    painter.drawEllipse(thumb.translated(0, 1));
    painter.setBrush(!isEnabled() ? Theme::color(ThemeRole::DisabledText) : isChecked() ? on : Theme::color(ThemeRole::SwitchThumb));
    painter.drawEllipse(thumb);
}
