// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/DialogFrame.h"

#include "gui/theme/Theme.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Gives small dialogs a common look: build() styles the dialog and returns its column with the
// title already in it, and button() makes matching actions that belong to the dialog but still
// have to be put in a layout by the caller.
QVBoxLayout *DialogFrame::build(QDialog *dialog, const QString &title, const QString &titleName, const QString &ownRules)
{
    // Using the class name as selector keeps the surface background on the dialog instead of
    // spreading it to its child widgets.
    Theme::style(dialog, QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" { background: @surface; }")
                             + ownRules);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 16, 8);
    column->setSpacing(16);
    auto *label = new QLabel(title, dialog);
    label->setObjectName(titleName);
    Theme::style(label, Component::dialogTitle);
    column->addWidget(label);
    return column;
}

QPushButton *DialogFrame::button(const QString &text, const QString &objectName, QDialog *dialog)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, Component::dialogAction);
    return button;
}
