// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/ChangePWdStep1.h"

#include "core/l10n/S.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/AccountFormFrame.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/Loginpage.h"
#include "gui/navigation/Screens.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t lockIcon = 0xe897;

} // namespace

ChangePWdStep1::ChangePWdStep1(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("ChangePWdStep1"));
    const S &s = S::current();
    AccountFormFrame frame(this, s.txt_modify_pwd_btn(), QStringLiteral("step1"), 16);
    AppBar *bar = frame.bar();
    // The app bar's arrow and its click are set up here, since the shared frame adds no way back
    // by itself.
    QToolButton *back = bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"), S::current().tooltip_back());
    connect(back, &QToolButton::clicked, this, &BasePage::popPage);
    QWidget *body = frame.body();
    QVBoxLayout *rows = frame.rows();

    m_password = new AccountTextField(QStringLiteral("passwordField"), s.txt_login_pwd(), lockIcon, body);
    m_password->setObscured(true);
    // The length is counted without spaces at either end: "  abc12 " counts as 5 and fails,
    // "abc123" counts as 6 and passes.
    m_password->setCheck([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().size() >= Loginpage::minimumPasswordLength)
            return std::nullopt;
        // The text is looked up when the check runs; the lambda outlives the constructor and must
        // not hold its local reference.
        return S::current().txt_login_pwd_err();
    });
    rows->addWidget(m_password);
    rows->addSpacing(20);

    QPushButton *next = AccountButtons::outlined(s.txt_next(), QStringLiteral("nextButton"), body);
    connect(next, &QPushButton::clicked, this, &ChangePWdStep1::_next);
    // Enter takes the same path as a click on the button.
    connect(m_password, &AccountTextField::submitted, next, &QPushButton::click);
    rows->addWidget(next);
    rows->addStretch();

    // Only now, with every row added, does the body go into the page.
    frame.finish();
}

void ChangePWdStep1::initState()
{
    m_password->focusField();
}

void ChangePWdStep1::_next()
{
    if (!m_password->validate())
        return;
    // The password goes on exactly as typed, with outer spaces, although the check above ignores
    // them for the length.
    pushRePage(screens().changePasswordStep2(m_password->text()));
}
