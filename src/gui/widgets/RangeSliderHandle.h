// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class RangeSlider;

// One of the two handles of a RangeSlider: a focusable round knob. Arrow keys move it by one,
// Page Up and Page Down by a tenth of the range, Home and End to the furthest it may go; the
// mouse drags it. Screen readers see a slider with its value.
class RangeSliderHandle : public QWidget
{
    Q_OBJECT
public:
    static constexpr int diameter = 20;
    static constexpr int focusRing = 8;

    RangeSliderHandle(RangeSlider *slider, bool isLower);

    bool isLower() const { return m_lower; }
    int value() const;
    RangeSlider *slider() const { return m_slider; }

    // Installs the accessibility factory of the handles (once per process).
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    RangeSlider *m_slider;
    bool m_lower;
};
