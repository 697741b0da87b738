// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/ChoicesItems.h"
#include "gui/theme/ThemeRole.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLabel;

// One choice of a choice question: a box with rounded corners in the row's colour holding the
// mark, the label and the text. The mark is a standard radio button or check box carrying the
// row's accessible name ("Choice B: ..."), role and state, and its keyboard focus; a press
// anywhere on the box presses the mark.
class ChoiceOptionRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int labelPixelSize = 24;

    // The row takes ownership of `mark`.
    ChoiceOptionRow(const ChoicesItems &choice, QAbstractButton *mark, QWidget *parent = nullptr);

    QAbstractButton *mark() const { return m_mark; }
    QLabel *labelText() const { return m_label; }
    QLabel *choiceText() const { return m_text; }
    // The row's colour now; it follows the theme.
    QColor color() const;
    bool isChecked() const;

    void setColor(ThemeRole color);
    void setChecked(bool checked);

signals:
    // The user pressed the row or changed the mark's state (mouse, Space on the mark, a screen
    // reader's Press or Toggle).
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *m_mark;
    QLabel *m_label;
    QLabel *m_text;
    ThemeRole m_color;
    bool m_pressed = false;
    bool m_showingState = false; // setChecked shows the answer: no activation
};
