// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RangeSliderHandle.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/RangeSlider.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What a screen reader sees of a handle: a slider with its value and bounds.
class RangeSliderHandleAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit RangeSliderHandleAccessible(RangeSliderHandle *handle)
        : QAccessibleWidget(handle, QAccessible::Slider)
    {
    }

    // The static_cast shifts the pointer to the value-interface base before it turns into void *.
    // With two base classes that part lies at another address than the object itself, so a plain
    // this would hand Qt the wrong one.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(handle()->value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return handle()->value(); }
    // Goes through the slider as the keys and the mouse do, so a value from a screen reader meets
    // the same clamping. A variant that does not convert to a number counts as 0.
    void setCurrentValue(const QVariant &value) override
    {
        handle()->slider()->setHandleValue(handle()->isLower(), value.toInt());
    }
    // Both bounds are those of the whole slider, not the narrower limit that the other handle
    // sets.
    QVariant maximumValue() const override { return handle()->slider()->maximum(); }
    QVariant minimumValue() const override { return handle()->slider()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast holds because the constructor takes nothing but a RangeSliderHandle.
    RangeSliderHandle *handle() const { return static_cast<RangeSliderHandle *>(widget()); }
};

// Qt asks with the class name from the meta-object, so the string has to change along with the
// class's name. Returning nullptr lets Qt go on to other factories.
QAccessibleInterface *handleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RangeSliderHandle") && object && object->isWidgetType())
        return new RangeSliderHandleAccessible(static_cast<RangeSliderHandle *>(object));
    return nullptr;
}

} // namespace

// The slider is also the parent, so it deletes the handle, and mapTo() in mouseMoveEvent can rely
// on it being an ancestor.
RangeSliderHandle::RangeSliderHandle(RangeSlider *slider, bool isLower)
    : QWidget(slider)
    , m_slider(slider)
    , m_lower(isLower)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RangeSliderHandle::installAccessibility()
{
    // A static local is initialised once, so calling this for each new slider still registers the
    // factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(handleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

// The handle keeps no copy of its value; the slider is the only place where it is stored.
int RangeSliderHandle::value() const
{
    return m_lower ? m_slider->lowerValue() : m_slider->upperValue();
}

// Works out a target that may lie out of bounds and leaves the clamping to the slider. With the
// handles at 5 and 8, End on the lower one asks for the maximum and stops at 8.
void RangeSliderHandle::keyPressEvent(QKeyEvent *event)
{
    int target = value();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        --target;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        ++target;
        break;
    case Qt::Key_PageDown:
        target -= m_slider->pageStep();
        break;
    case Qt::Key_PageUp:
        target += m_slider->pageStep();
        break;
    case Qt::Key_Home:
        target = m_slider->minimum();
        break;
    case Qt::Key_End:
        target = m_slider->maximum();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Compared with the value after clamping, so a key pressed at the limit announces no change.
    const int before = value();
    m_slider->setHandleValue(m_lower, target);
    if (value() != before) {
        QAccessibleValueChangeEvent change(this, value());
        QAccessible::updateAccessibility(&change);
    }
    event->accept();
}

void RangeSliderHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        // An accepted press stays with the handle and does not go on to the slider's own
        // mousePressEvent.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RangeSliderHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The event's position is relative to the handle, which itself moves during the drag, so it is
    // converted to the slider's coordinates first.
    const QPoint inSlider = mapTo(m_slider, event->position().toPoint());
    m_slider->setHandleValue(m_lower, m_slider->valueAt(inSlider.x()));
}

void RangeSliderHandle::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void RangeSliderHandle::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void RangeSliderHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green = Theme::color(ThemeRole::Primary);
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    if (hasFocus()) {
        QColor ring = green;
        ring.setAlpha(60);
        painter.setBrush(ring);
        // The radius is 20 / 2 + 8 - 1 = 17, which leaves a translucent band of 7 around the knob.
        painter.drawEllipse(centre, diameter / 2.0 + focusRing - 1, diameter / 2.0 + focusRing - 1);
    }
    painter.setBrush(Theme::color(ThemeRole::Shadow, 45));
    // Drawn before the knob and one pixel lower, so only its bottom edge stays visible.
    painter.drawEllipse(centre + QPointF(0, 1), diameter / 2.0, diameter / 2.0);
    painter.setBrush(isEnabled() ? green : Theme::color(ThemeRole::Outline));
    painter.drawEllipse(centre, diameter / 2.0, diameter / 2.0);
}
