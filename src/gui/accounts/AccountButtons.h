// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The two kinds of full-width buttons of the account screens.
class AccountButtons
{
public:
    AccountButtons() = delete;

    // Green, 50 pixels high, corner radius 4, white text.
    static QPushButton *filled(const QString &text, const QString &objectName, QWidget *parent);
    // White with a grey outline.
    static QPushButton *outlined(const QString &text, const QString &objectName, QWidget *parent);
};
