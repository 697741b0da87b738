// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class RangeSliderHandle;

// A slider with two handles that choose a range of whole numbers from minimum to maximum, in
// steps of one. The lower handle never passes the upper one. Above each handle a label shows
// its value. Each handle is a widget of its own (Tab moves between them).
class RangeSlider : public QWidget
{
    Q_OBJECT
public:
    RangeSlider(int minimum, int maximum, QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int lowerValue() const { return m_lower; }
    int upperValue() const { return m_upper; }
    // Clamped into minimum..maximum, lower at most upper.
    void setValues(int lower, int upper);
    // Moves one handle, clamped between the bound and the other handle.
    void setHandleValue(bool lower, int value);
    int pageStep() const;

    RangeSliderHandle *lowerHandle() const { return m_lowerHandle; }
    RangeSliderHandle *upperHandle() const { return m_upperHandle; }

    // The value under a horizontal position of the slider (for the mouse).
    int valueAt(int x) const;
    // The horizontal centre of a handle at value.
    int positionOf(int value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valuesChanged(int lower, int upper);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeHandles();
    int trackY() const;

    int m_minimum;
    int m_maximum;
    int m_lower;
    int m_upper;
    RangeSliderHandle *m_lowerHandle;
    RangeSliderHandle *m_upperHandle;
};
