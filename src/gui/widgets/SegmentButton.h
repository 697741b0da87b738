// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeRole.h"

#include <QRadioButton>

// One segment of a SegmentBar: a radio button drawn as a text on the bar, white with rounded
// corners while chosen. A radio button underneath, so screen readers hear one choice among the
// bar's segments, and their Press and Toggle choose it.
class SegmentButton : public QRadioButton
{
    Q_OBJECT
public:
    SegmentButton(const QString &text, ThemeRole textColor, ThemeRole selectedTextColor, int fontSize, int radius,
                  QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    ThemeRole m_textColor;
    ThemeRole m_selectedTextColor;
    int m_radius;
};
