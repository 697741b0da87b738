// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class RangeSlider;

// The range dialog of the setup screen: the chosen range as text and a two-handle slider from
// 1 to the number of questions. Accept closes it with the range on the slider, Cancel (or
// Escape) without one. The caller reads the slider and deletes the dialog.
class QuestionsRangeDialog : public QDialog
{
    Q_OBJECT
public:
    QuestionsRangeDialog(int questionCount, int rangeStart, int rangeEnd, QWidget *parent);

    RangeSlider *slider() const { return m_slider; }
    QLabel *rangeText() const { return m_rangeText; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void showRange(int start, int end);

    RangeSlider *m_slider;
    QLabel *m_rangeText;
    QPushButton *m_accept;
    QPushButton *m_cancel;
};
