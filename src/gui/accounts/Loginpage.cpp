// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/Loginpage.h"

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
#include "gui/navigation/Screens.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t personIcon = 0xe7fd;
constexpr int logoSize = 100;

// The logo scaled to its width and clipped to a circle.
QPixmap roundLogo()
{
    // Only the width is fixed at 100; the height follows the picture's proportions and may be more
    // or less than that.
    const QPixmap source = QPixmap(QStringLiteral(":/images/logo.png")).scaledToWidth(logoSize, Qt::SmoothTransformation);
    QPixmap round(logoSize, logoSize);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the circle
    // stay transparent.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, logoSize, logoSize);
    // The clip has to be set before the picture is drawn, as it affects only later drawing.
    painter.setClipPath(circle);
    // Centres the picture vertically: a height of 80 is drawn at 10, a height of 140 at -20, where
    // the clip cuts off what sticks out.
    painter.drawPixmap(0, (logoSize - source.height()) / 2, source);
    return round;
}

} // namespace

Loginpage::Loginpage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("Loginpage"));
    const S &s = S::current();
    AccountFormFrame frame(this, s.txt_login_title(), QStringLiteral("login"), 24);
    QWidget *body = frame.body();
    QVBoxLayout *rows = frame.rows();

    auto *logo = new QLabel(body);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(roundLogo());
    logo->setFixedSize(logoSize, logoSize);
    rows->addWidget(logo, 0, Qt::AlignHCenter);
    rows->addSpacing(12);

    m_email = new AccountTextField(QStringLiteral("emailField"), s.txt_login_usrname(), personIcon, body);
    m_email->setHint(s.txt_login_usrname_hintText());
    m_email->setEmailKeyboard();
    m_email->setCheck([](const QString &text) -> std::optional<QString> {
        if (Common::CkEmail(text))
            return std::nullopt;
        return S::current().txt_login_usrname_err();
    });
    // Checks while typing, so an error can show before the address is complete and goes away as
    // soon as it is.
    m_email->setCheckOnEdit(true);
    rows->addWidget(m_email);

    m_password = new AccountTextField(QStringLiteral("passwordField"), s.txt_login_pwd(), MaterialIcons::lock, body);
    m_password->setHint(s.txt_login_pwd_hintText());
    m_password->setObscured(true);
    // Only the length is checked here; the rule text speaks of the registration's rule.
    m_password->setCheck([](const QString &text) -> std::optional<QString> {
        // Spaces at either end do not count: " abcde " has 5 characters here and is refused.
        if (text.trimmed().size() >= minimumPasswordLength)
            return std::nullopt;
        return S::current().txt_login_pwd_err();
    });
    m_password->setCheckOnEdit(true);
    rows->addWidget(m_password);
    rows->addSpacing(24);

    m_loginButton = AccountButtons::filled(s.txt_login_btn(), QStringLiteral("loginButton"), body);
    connect(m_loginButton, &QPushButton::clicked, this, [this] { _login(); });
    // Enter in either field clicks the button, so keyboard and mouse share one way into _login().
    for (AccountTextField *field : {m_email, m_password})
        connect(field, &AccountTextField::submitted, m_loginButton, &QPushButton::click);
    rows->addWidget(m_loginButton);

    auto *registerButton = new QPushButton(s.register_account(), body);
    registerButton->setObjectName(QStringLiteral("registerAccountButton"));
    registerButton->setCursor(Qt::PointingHandCursor);
    Theme::style(registerButton, Component::linkButton);
    // Inside the lambda this->screens() is the page's accessor; the plain name would mean the
    // constructor's parameter, which is not captured.
    connect(registerButton, &QPushButton::clicked, this, [this] { pushRePage(this->screens().registerPage()); });
    rows->addWidget(registerButton, 0, Qt::AlignHCenter);

    m_busy = new BusyIndicator(body);
    rows->addWidget(m_busy);
    rows->addStretch();

    frame.finish();
}

void Loginpage::initState()
{
    m_email->focusField();
}

// Runs one login attempt: check both fields, ask the service, then either explain the failure or
// store the profile and go home. The page may disappear during the request, but a login that
// succeeded is stored all the same.
QCoro::Task<> Loginpage::_login()
{
    // Both checks run before either result is looked at, so both fields can show their errors at
    // once. Joining the calls with && would skip the second after a failed first.
    const bool emailValid = m_email->validate();
    const bool passwordValid = m_password->validate();
    if (!emailValid || !passwordValid)
        co_return;

    QPointer<Loginpage> self(this);
    m_busy->begin();
    // Kept as a local because the failure text needs its base address after the request.
    const UrlUtils urls;
    // With a credential for sync, kept in the keyring so that sync needs no password later.
    const AccountOutcome outcome =
        co_await urls.loginOutcome(m_email->text(), m_password->text(), UrlUtils::Credential::Ask);
    // A reference into outcome, which lives in the coroutine until it ends, so it stays valid
    // across the later wait.
    const User &user = outcome.user;
    // The indicator belongs to the page and may only be touched while that exists.
    if (self)
        m_busy->end();

    // A profile without a login name counts as a failed attempt, whatever the cause; the cause
    // only selects the text.
    if (!user.login) {
        // Without the page there is no parent for the dialog, so the failure passes silently.
        if (!self)
            co_return;
        // A wrong password keeps the usual text; a service that did not answer no says why.
        const QString why = AccountFailureText::of(outcome, urls.baseUrl());
        auto *dialog = new AccountAlert(S::current().txt_login_failed_title(),
                                        why.isEmpty() ? S::current().txt_login_failed_msg() : why, this);
        dialog->setObjectName(QStringLiteral("loginFailedDialog"));
        // Nothing follows the dialog: the form stays open with what was typed, ready for another
        // try.
        co_await AwaitableDialog::open(dialog);
        co_return;
    }

    // From here to the navigation no page is needed. Session and credential are stored first, so
    // the home page opens with the login already in place.
    AccountSession::signIn(user);
    SyncCredential().keep(user.email.value_or(QString()), outcome.credential);
    if (self)
        pushHomepage();
}
