// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/AlertDialog.h"

#include "gui/theme/Theme.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal message whose title and text are shown literally, even if they contain markup,
// and whose buttons the caller adds afterwards. The button row starts with a stretch, so buttons
// from addAction() gather at the right in call order. A click ends the dialog through done() with
// that button's result, and closing deletes the dialog, so it must be created with new.
AlertDialog::AlertDialog(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(title, this))
    , m_text(new QLabel(text, this))
    , m_actions(new QHBoxLayout)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(320);
    setMaximumWidth(560);
    Theme::style(this, Component::surface);

    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_title->setTextFormat(Qt::PlainText);
    Theme::style(m_title, Component::dialogTitle);
    // A hidden label takes no room in the column, so an empty title leaves no gap.
    m_title->setVisible(!title.isEmpty());
    m_text->setObjectName(QStringLiteral("alertText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    Theme::style(m_text, QStringLiteral("font-size: $body; color: @ink(153);"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 8, 8);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addWidget(m_text);
    m_actions->addStretch();
    m_actions->setSpacing(8);
    column->addLayout(m_actions);
}

QPushButton *AlertDialog::addAction(const QString &text, const QString &objectName, int result)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one without a deliberate choice.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, Component::dialogAction);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_actions->addWidget(button);
    return button;
}
