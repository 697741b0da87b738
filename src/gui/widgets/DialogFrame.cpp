// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/DialogFrame.h"

#include "gui/theme/Theme.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Prepares a dialog and returns its column, so that the caller adds its own widgets below the
// title; button() makes matching buttons but leaves placing and connecting them to the caller.
// Call build() once per dialog, on one that has no layout yet, since a widget holds a single
// layout. The surface rule is keyed to the class name from the meta-object, so a subclass without
// Q_OBJECT is styled under its base's name.
QVBoxLayout *DialogFrame::build(QDialog *dialog, const QString &title, const QString &titleName, const QString &ownRules)
{
    // ownRules stand before the button rules, so at equal specificity the button rules win; a
    // dialog needs a more specific selector to override them.
    Theme::style(dialog, QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" { background: @surface; }")
                             + ownRules
                             + QStringLiteral("QPushButton { border: none; padding: 8px 12px; font-size: 14px; color: @accent;"
                                              " background: transparent; font-weight: 500; }"
                                              "QPushButton:hover, QPushButton:focus { background: @ink(15); }"));
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 16, 8);
    column->setSpacing(16);
    auto *label = new QLabel(title, dialog);
    label->setObjectName(titleName);
    Theme::style(label, QStringLiteral("font-size: 20px; font-weight: 500; color: @ink(222);"));
    column->addWidget(label);
    return column;
}

QPushButton *DialogFrame::button(const QString &text, const QString &objectName, QDialog *dialog)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
