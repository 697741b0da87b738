#include "gui/accounts/ChangePWdStep1.h"

#include "core/l10n/S.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/Loginpage.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t lockIcon = 0xe897;

} // namespace

ChangePWdStep1::ChangePWdStep1(QWidget *parent)
    : BasePage(parent)
{
    setObjectName(QStringLiteral("ChangePWdStep1"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ChangePWdStep1 { background: white; }"));
    const S &s = S::current();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new AppBar(s.txt_modify_pwd_btn(), this);
    bar->setCenterTitle(true);
    QToolButton *back = bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"));
    connect(back, &QToolButton::clicked, this, &BasePage::popPage);
    column->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("step1Body"));
    body->setStyleSheet(QStringLiteral("QWidget#step1Body { background: white; }"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(30, 16, 30, 24);
    rows->setSpacing(8);

    m_password = new AccountTextField(QStringLiteral("passwordField"), s.txt_login_pwd(), lockIcon, body);
    m_password->setObscured(true);
    m_password->setCheck([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().size() >= Loginpage::minimumPasswordLength)
            return std::nullopt;
        return S::current().txt_login_pwd_err();
    });
    rows->addWidget(m_password);
    rows->addSpacing(20);

    QPushButton *next = AccountButtons::outlined(s.txt_next(), QStringLiteral("nextButton"), body);
    connect(next, &QPushButton::clicked, this, &ChangePWdStep1::_next);
    rows->addWidget(next);
    rows->addStretch();

    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void ChangePWdStep1::initState()
{
    m_password->focusField();
}

void ChangePWdStep1::_next()
{
    if (!m_password->validate())
        return;
    pendingNewPassword = m_password->text();
    pushRePage(new ChangePWdStep2);
}
