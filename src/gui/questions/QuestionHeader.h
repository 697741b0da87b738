// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/ShortcutTable.h"

#include <QKeySequence>
#include <QWidget>

class QLabel;
class QToolButton;

// The pinned header of the question view: the position ("Question 3 of 40"), the eye button
// that shows or hides the answer and the bookmark button that marks the question. Both buttons
// are checkable, so a screen reader hears their state, and have a shortcut named in the tooltip;
// the shortcut presses the button without taking the focus from where the user is.
class QuestionHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int positionPixelSize = 20;

    explicit QuestionHeader(QWidget *parent = nullptr);

    QLabel *position() const { return m_position; }
    QToolButton *eyeButton() const { return m_eye; }
    QToolButton *markButton() const { return m_mark; }
    static QKeySequence eyeShortcut();
    static QKeySequence markShortcut();

    void showState(int current, int total, bool answersVisible, bool marked);

    // Ctrl+E and Ctrl+M: the eye and the mark.
    const ShortcutTable &keys() const { return m_keys; }

private:
    QToolButton *makeButton(const QString &objectName, const QString &name, const QKeySequence &shortcut);
    void showIcons();

    QLabel *m_position;
    QToolButton *m_eye;
    QToolButton *m_mark;
    ShortcutTable m_keys;
};
