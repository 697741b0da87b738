#include "gui/accounts/AccountButtons.h"

#include "gui/widgets/AxoColors.h"

#include <QPushButton>

QPushButton *AccountButtons::filled(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                                         " font-size: 16px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %3; }")
                              .arg(AxoColors::titleGreen.name(), AxoColors::primarySwatch.shade(600).name(),
                                   AxoColors::primarySwatch.shade(800).name()));
    return button;
}

QPushButton *AccountButtons::outlined(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid #9E9E9E;"
                                         " border-radius: 4px; font-size: 15px; padding: 0 16px; }"
                                         "QPushButton:hover { background: #F1F8E9; }"
                                         "QPushButton:pressed { background: #DCEDC8; }"
                                         "QPushButton:focus { border: 2px solid %1; }")
                              .arg(AxoColors::primaryColor.name()));
    return button;
}
