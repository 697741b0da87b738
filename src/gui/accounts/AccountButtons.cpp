// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountButtons.h"

#include "gui/theme/Theme.h"


#include <QPushButton>

// Builds the two button kinds as children of the given parent, which then owns them; the caller
// still places them in a layout and connects their clicks. A filled button stays 50 pixels high,
// an outlined one is at least 40 and may grow.
QPushButton *AccountButtons::filled(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, Component::formButton);
    return button;
}

QPushButton *AccountButtons::outlined(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, Component::outlinedButton, QStringLiteral("font-size: $label;"));
    return button;
}
