#include "gui/accounts/AccountTextField.h"

#include "gui/widgets/AxoColors.h"
#include "gui/widgets/MaterialIcons.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor errorColor = QColor::fromRgba(0xFFD32F2F);

// The leading icon sits in the field's left margin as a picture, not as a button.
constexpr int iconSpace = 34;

QString editStyle(const QColor &line, int width)
{
    return QStringLiteral("QLineEdit { border: none; border-bottom: %1px solid %2; padding: 6px 2px;"
                          " font-size: 16px; background: transparent; }"
                          "QLineEdit:focus { border-bottom: 2px solid %3; }")
        .arg(width)
        .arg(line.name(), width > 1 ? line.name() : AxoColors::primaryColor.name());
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
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 153); font-size: 13px;"));
    m_label->setBuddy(m_edit);
    m_edit->setObjectName(name);
    m_edit->setAccessibleName(label);
    connect(m_edit, &QLineEdit::returnPressed, this, &AccountTextField::submitted);
    m_edit->setTextMargins(iconSpace, 0, 0, 0);
    auto *iconLabel = new QLabel(m_edit);
    iconLabel->setObjectName(name + QStringLiteral("Icon"));
    iconLabel->setPixmap(MaterialIcons::icon(icon, QColor(0, 0, 0, 138), 24).pixmap(24, 24));
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *iconRow = new QHBoxLayout(m_edit);
    iconRow->setContentsMargins(4, 0, 0, 0);
    iconRow->addWidget(iconLabel, 0, Qt::AlignVCenter);
    iconRow->addStretch(1);
    m_edit->setMinimumHeight(40);
    m_edit->setStyleSheet(editStyle(QColor(0, 0, 0, 97), 1));
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(errorColor.name()));
    m_error->hide();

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
    disconnect(m_edit, &QLineEdit::textEdited, this, nullptr);
    if (enabled)
        connect(m_edit, &QLineEdit::textEdited, this, [this] { validate(); });
}

void AccountTextField::setErrorMaxLines(int lines)
{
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
        m_edit->setStyleSheet(editStyle(QColor(0, 0, 0, 97), 1));
        return;
    }
    m_error->setText(errorIndent + *message);
    m_edit->setAccessibleDescription(*message);
    m_error->show();
    m_edit->setStyleSheet(editStyle(errorColor, 2));
}
