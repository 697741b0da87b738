// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Lets Undo and Redo typed in a text field reach the designer's undo stack instead of the
// field's own history, so every edit, typed or not, undoes in one order.
class UndoKeysToWindow : public QObject
{
    Q_OBJECT
public:
    // Watches `field` (a QLineEdit or QPlainTextEdit) for as long as it lives.
    static void install(QObject *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
