// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

// The frame of the program's small dialogs: the surface behind them, flat text buttons in the
// accent colour, and a column with the title on top.
class DialogFrame
{
public:
    // Styles `dialog` (selected by its class name; `ownRules` are added for its own parts) and
    // gives it its column with the title label, named `titleName`, in it.
    static QVBoxLayout *build(QDialog *dialog, const QString &title, const QString &titleName,
                              const QString &ownRules = {});
    // A text button of the frame; Enter presses it only while it has the focus.
    static QPushButton *button(const QString &text, const QString &objectName, QDialog *dialog);
};
