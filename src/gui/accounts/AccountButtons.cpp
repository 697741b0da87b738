// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountButtons.h"

#include "gui/theme/Theme.h"


#include <QPushButton>

QPushButton *AccountButtons::filled(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, QStringLiteral("QPushButton { background: @primary; color: @onPrimary; border: none; border-radius: 4px;"
                                        " font-size: 16px; }"
                                        "QPushButton:hover { background: @primaryHover; }"
                                        "QPushButton:pressed { background: @primaryPressedDeep; }"
                                        "QPushButton:focus { border: 2px solid @primaryPressedDeep; }"));
    return button;
}

QPushButton *AccountButtons::outlined(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, QStringLiteral("QPushButton { background: @surface; color: @accent; border: 1px solid @outlineStrong;"
                                        " border-radius: 4px; font-size: 15px; padding: 0 16px; }"
                                        "QPushButton:hover { background: @accentHoverSoft; }"
                                        "QPushButton:pressed { background: @accentPressed; }"
                                        "QPushButton:focus { border: 2px solid @accent; }"
                                        "QPushButton:disabled { color: @mutedText; border: 1px solid @outline; }"));
    return button;
}
