// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/UndoKeysToWindow.h"

#include <QKeyEvent>
#include <QKeySequence>

void UndoKeysToWindow::install(QObject *field)
{
    field->installEventFilter(new UndoKeysToWindow(field));
}

bool UndoKeysToWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            // Neither the field nor its own history takes the key: the window's Undo and Redo
            // shortcuts get it.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
