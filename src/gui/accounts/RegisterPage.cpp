// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/RegisterPage.h"

#include "core/account/SyncCredential.h"
#include "core/account/UrlUtils.h"
#include "core/app/AccountSession.h"
#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountAlert.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/AccountFailureText.h"
#include "gui/accounts/AccountFormFrame.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/BusyIndicator.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the registration form and carries a submission through to a logged-in user. The
// constructor makes the fields and gives three of them a check; Next, or submitting a field,
// starts the coroutine _register. That validates, asks whether the e-mail is taken, registers,
// then signs the user in and keeps the credential. The page can be deleted during a wait, so what
// the later steps need is copied first and widgets are touched only while a QPointer to the page
// still holds.
constexpr char16_t loginIcon = 0xea77;
constexpr char16_t emailIcon = 0xe0be;
constexpr char16_t faceIcon = 0xe87c;

} // namespace

RegisterPage::RegisterPage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("RegisterPage"));
    const S &s = S::current();
    AccountFormFrame frame(this, s.register_account(), QStringLiteral("register"), 16);
    AppBar *bar = frame.bar();
    QToolButton *login = bar->setLeading(loginIcon, QStringLiteral("loginButton"), s.txt_login_btn());
    connect(login, &QToolButton::clicked, this, &BasePage::pushLoginpage);
    QWidget *body = frame.body();
    QVBoxLayout *rows = frame.rows();

    m_email = new AccountTextField(QStringLiteral("emailField"), s.email(), emailIcon, body);
    m_email->setHint(s.your_email());
    m_email->setEmailKeyboard();
    // A check returns nothing to accept the text, or the message to show. S::current() is asked
    // again on each check, so the message follows the language in use then.
    m_email->setCheck([](const QString &text) -> std::optional<QString> {
        if (Common::CkEmail(text))
            return std::nullopt;
        return S::current().txt_login_usrname_err();
    });
    rows->addWidget(m_email);

    // No check is set here: a blank name is filled in by _resolveRegisterName.
    m_name = new AccountTextField(QStringLiteral("nameField"), s.your_name(), faceIcon, body);
    rows->addWidget(m_name);

    m_password = new AccountTextField(QStringLiteral("passwordField"), s.txt_login_pwd(), MaterialIcons::lock, body);
    m_password->setObscured(true);
    m_password->setErrorMaxLines(2);
    m_password->setCheck([](const QString &text) -> std::optional<QString> {
        if (Common::CkPwd(text))
            return std::nullopt;
        return S::current().txt_login_pwd_err();
    });
    rows->addWidget(m_password);

    m_confirm = new AccountTextField(QStringLiteral("confirmField"), s.comfrim_password(), MaterialIcons::lock, body);
    m_confirm->setObscured(true);
    m_confirm->setErrorMaxLines(2);
    // A mismatch shows the password rule, as the password field does.
    m_confirm->setCheck([this](const QString &text) -> std::optional<QString> {
        // Compares with the password as it stands when the check runs, so a password edited after
        // its confirmation is caught on Next.
        if (text == m_password->text())
            return std::nullopt;
        return S::current().txt_login_pwd_err();
    });
    rows->addWidget(m_confirm);
    rows->addSpacing(20);

    m_nextButton = AccountButtons::outlined(s.txt_next(), QStringLiteral("nextButton"), body);
    // The returned task is dropped: a QCoro task starts at once and runs on by itself, so nothing
    // waits for the result.
    connect(m_nextButton, &QPushButton::clicked, this, [this] { _register(); });
    for (AccountTextField *field : {m_email, m_name, m_password, m_confirm})
        connect(field, &AccountTextField::submitted, m_nextButton, &QPushButton::click);
    rows->addWidget(m_nextButton);

    m_busy = new BusyIndicator(body);
    rows->addWidget(m_busy);
    rows->addStretch();

    frame.finish();
}

// With the address "ann@mail", the name " Ann " gives "Ann" and a blank one gives "ann" (the "@"
// is at 3). With "@mail" the "@" is at 0, which would leave an empty name, so the whole address is
// used, as it is when there is no "@".
QString RegisterPage::_resolveRegisterName(const QString &email, const QString &name)
{
    QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at >= 1)
        return email.left(at);
    return email;
}

void RegisterPage::initState()
{
    m_email->focusField();
}

QCoro::Task<> RegisterPage::_register()
{
    // Each validate() stands to the left of &&, so it runs even after an earlier field failed and
    // every wrong field is checked in one press.
    bool valid = m_email->validate();
    valid = m_name->validate() && valid;
    valid = m_password->validate() && valid;
    valid = m_confirm->validate() && valid;
    if (!valid)
        co_return;

    // Becomes null when the page is deleted. The texts below are copied before the first wait
    // because the fields go with the page.
    QPointer<RegisterPage> self(this);
    const QString email = m_email->text();
    const QString password = m_password->text();
    const QString name = _resolveRegisterName(email, m_name->text());
    const UrlUtils urls;

    m_busy->begin();
    const bool taken = co_await urls.CkExistEmail(email);
    // Leaving the screen does not cancel the registration: only the dialogs and the way home
    // need it still shown.
    if (taken) {
        if (!self)
            co_return;
        m_busy->end();
        co_await _showAlert(S::current().txt_login_failed_title(), S::current().email_is_already_exists(),
                            QStringLiteral("emailExistsDialog"));
        co_return;
    }

    const AccountOutcome outcome = co_await urls.registerOutcome(email, password, name, UrlUtils::Credential::Ask);
    const User &user = outcome.user;
    // Ended before the result is looked at, so success and failure both leave the indicator
    // stopped.
    if (self)
        m_busy->end();
    if (!user.login) {
        // Made before the wait: a conditional's temporary in an awaited call is destroyed twice.
        const QString why = AccountFailureText::of(outcome, urls.baseUrl());
        // A failure without a text of its own gets the general request to register again.
        const QString text = why.isEmpty() ? S::current().reregistration_please() : why;
        if (self)
            co_await _showAlert(S::current().register_failed(), text, QStringLiteral("registerFailedDialog"));
        co_return;
    }

    AccountSession::signIn(user);
    // Runs even when the page is gone, like the sign-in above it; a user without an e-mail is kept
    // under an empty string.
    SyncCredential().keep(user.email.value_or(QString()), outcome.credential);
    if (self)
        pushHomepage();
}

// The strings are taken by value so that they live in the coroutine while the dialog is open. The
// page is passed as the dialog's parent, so callers check that it still exists first.
QCoro::Task<> RegisterPage::_showAlert(QString title, QString content, QString objectName)
{
    auto *dialog = new AccountAlert(title, content, this);
    dialog->setObjectName(objectName);
    co_await AwaitableDialog::open(dialog);
}
