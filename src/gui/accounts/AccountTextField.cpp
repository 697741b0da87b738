// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountTextField.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The leading icon sits in the field's left margin as a picture, not as a button.
constexpr int iconSpace = 34;

// A field's underline: thin in ink, thick in the error colour while it shows an error.
void showErrorLine(QLineEdit *edit, bool error)
{
    // Style sheet rules that depend on a dynamic property are not evaluated again when it changes;
    // unpolishing and polishing the field makes the new value show.
    edit->setProperty("error", error);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    edit->update();
}

} // namespace

const QString AccountTextField::errorIndent = QString(17, QLatin1Char(' '));

AccountTextField::AccountTextField(const QString &name, const QString &label, char16_t icon, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_edit(new QLineEdit(this))
    , m_error(new QLabel(this))
{
    setObjectName(name + QStringLiteral("Box"));
    m_label->setObjectName(name + QStringLiteral("Label"));
    // Plain text, so that characters such as < in a label are shown and not read as markup.
    m_label->setTextFormat(Qt::PlainText);
    Theme::style(m_label, QStringLiteral("color: @ink(153); font-size: $caption;"));
    m_label->setBuddy(m_edit);
    m_edit->setObjectName(name);
    m_edit->setAccessibleName(label);
    connect(m_edit, &QLineEdit::returnPressed, this, &AccountTextField::submitted);
    // The typed text starts behind the icon: 4 pixels of margin and 24 of icon make 28, which
    // leaves 6 of the 34 as a gap.
    m_edit->setTextMargins(iconSpace, 0, 0, 0);
    auto *iconLabel = new QLabel(m_edit);
    iconLabel->setObjectName(name + QStringLiteral("Icon"));
    // The icon is a drawn picture and carries its colour in its pixels, so the drawing sits in a
    // callback handed to Theme. Label and code point are captured by value, as the callback must
    // not depend on this constructor's locals.
    Theme::follow(iconLabel, [iconLabel, icon] {
        iconLabel->setPixmap(MaterialIcons::icon(icon, Theme::color(ThemeRole::Ink, 138), 24).pixmap(24, 24));
    });
    // A click on the icon goes through to the line edit and puts the cursor there.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *iconRow = new QHBoxLayout(m_edit);
    iconRow->setContentsMargins(4, 0, 0, 0);
    iconRow->addWidget(iconLabel, 0, Qt::AlignVCenter);
    iconRow->addStretch(1);
    m_edit->setMinimumHeight(40);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    Theme::style(m_error, QStringLiteral("color: @fieldError; font-size: $fine;"));
    // A hidden label takes no room in the column, so a field without an error is shorter.
    m_error->hide();
    Theme::style(m_edit, Component::field);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 4);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_edit);
    column->addWidget(m_error);
}

void AccountTextField::setHint(const QString &hint)
{
    m_edit->setPlaceholderText(hint);
}

void AccountTextField::setObscured(bool obscured)
{
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void AccountTextField::setEmailKeyboard()
{
    m_edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
}

void AccountTextField::setCheck(Check check)
{
    m_check = std::move(check);
}

void AccountTextField::setCheckOnEdit(bool enabled)
{
    // Dropping the earlier connection first keeps a repeated call with true from checking twice
    // per edit. The signal textEdited reports only the user's typing, not a setText() from code.
    disconnect(m_edit, &QLineEdit::textEdited, this, nullptr);
    if (enabled)
        connect(m_edit, &QLineEdit::textEdited, this, [this] { validate(); });
}

void AccountTextField::setErrorMaxLines(int lines)
{
    // Zero or a negative count becomes 1. With a line spacing of 15 pixels, two lines allow a
    // height of 2 * 15 + 2 = 32. The font is measured now, so a later font change does not alter
    // the limit.
    m_errorMaxLines = qMax(1, lines);
    m_error->setWordWrap(m_errorMaxLines > 1);
    const QFontMetrics metrics(m_error->font());
    m_error->setMaximumHeight(metrics.lineSpacing() * m_errorMaxLines + 2);
}

QString AccountTextField::text() const
{
    return m_edit->text();
}

bool AccountTextField::validate()
{
    // A field without a check is always valid, and validating it clears an error shown before.
    const std::optional<QString> message = m_check ? m_check(m_edit->text()) : std::nullopt;
    showError(message);
    return !message.has_value();
}

void AccountTextField::focusField()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

void AccountTextField::showError(const std::optional<QString> &message)
{
    if (!message) {
        m_error->clear();
        m_error->hide();
        m_edit->setAccessibleDescription(QString());
        showErrorLine(m_edit, false);
        return;
    }
    m_error->setText(errorIndent + *message);
    // Screen readers get the message without the indent, which is only for the eye.
    m_edit->setAccessibleDescription(*message);
    m_error->show();
    showErrorLine(m_edit, true);
}
