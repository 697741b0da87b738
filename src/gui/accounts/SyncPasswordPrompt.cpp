// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/SyncPasswordPrompt.h"

#include "core/l10n/S.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/DialogFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks for a password in a modal dialog and uses it to sign in for sync. The static signIn() is
// the loop: it opens a new dialog through ask(), tries the password with SyncCredential, and asks
// again with the new reason while a password is still needed. Both are coroutines, and the parent
// may be deleted while they wait, so parent and dialog are held by QPointer.
constexpr char16_t promptLockIcon = 0xe897;

} // namespace

SyncPasswordPrompt::SyncPasswordPrompt(const QString &reason, QWidget *parent)
    : QDialog(parent)
{
    const S &s = S::current();
    setObjectName(QStringLiteral("syncPasswordPrompt"));
    setModal(true);
    setWindowTitle(s.sync_password_title());
    setMinimumWidth(380);
    setMaximumWidth(560);
    QVBoxLayout *column = DialogFrame::build(this, s.sync_password_title(), QStringLiteral("syncPasswordTitle"));

    m_reason = new QLabel(reason, this);
    m_reason->setObjectName(QStringLiteral("syncPasswordReason"));
    // A QLabel otherwise guesses the format and could render a reason that looks like markup as
    // rich text.
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setWordWrap(true);
    Theme::style(m_reason, QStringLiteral("font-size: $label; color: @ink(153);"));
    column->addWidget(m_reason);

    m_password = new AccountTextField(QStringLiteral("syncPasswordField"), s.txt_login_pwd(), promptLockIcon, this);
    m_password->setObscured(true);
    m_password->lineEdit()->setAccessibleName(s.txt_login_pwd());
    // The reason is also attached to the field, which has the focus when the dialog opens, so a
    // screen reader can give it there.
    m_password->lineEdit()->setAccessibleDescription(reason);
    column->addWidget(m_password);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = DialogFrame::button(s.Cancel(), QStringLiteral("cancelButton"), this);
    m_signIn = DialogFrame::button(s.sync_password_sign_in(), QStringLiteral("signInButton"), this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_signIn);
    column->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An empty password leaves the dialog open. Submitting the field clicks this button, so it
    // follows the same rule.
    connect(m_signIn, &QPushButton::clicked, this, [this] {
        if (!password().isEmpty())
            accept();
    });
    connect(m_password, &AccountTextField::submitted, m_signIn, &QPushButton::click);
    m_password->focusField();
}

QString SyncPasswordPrompt::password() const
{
    return m_password->text();
}

QCoro::Task<std::optional<QString>> SyncPasswordPrompt::ask(QWidget *parent, QString reason)
{
    QPointer<SyncPasswordPrompt> dialog(new SyncPasswordPrompt(reason, parent));
    const int result = co_await AwaitableDialog::open(dialog);
    // The dialog is a child of the parent and is deleted with it; the result then counts as
    // cancelled.
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> password;
    // The password is read before the dialog is given up for deletion; any other result leaves it
    // unset.
    if (result == QDialog::Accepted)
        password = dialog->password();
    dialog->deleteLater();
    co_return password;
}

QCoro::Task<SyncAccess> SyncPasswordPrompt::signIn(QWidget *parent, QString email, SyncAccess::Why why)
{
    QPointer<QWidget> owner(parent);
    while (owner) {
        const QString reason = SyncCredential::whyText(why);
        const std::optional<QString> password = co_await ask(owner, reason);
        if (!password)
            break;
        const SyncAccess access = co_await SyncCredential().signIn(email, *password);
        // Ready and Offline both end the loop, as another password would help neither.
        if (access.state != SyncAccess::State::NeedsPassword)
            co_return access;
        // The next prompt, or the result after a cancel, tells the latest reason and not the one
        // passed in.
        why = access.why;
    }
    SyncAccess cancelled;
    cancelled.state = SyncAccess::State::NeedsPassword;
    cancelled.why = why;
    co_return cancelled;
}
