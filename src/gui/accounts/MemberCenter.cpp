// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/MemberCenter.h"
#include "gui/navigation/ScreenFrame.h"

#include "core/app/AccountSession.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/SyncPanel.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Screens.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the account's page from a ScreenFrame with drawer and home button, the sync panel and
// three outlined buttons below it. The password button pushes the first step of the change; the
// other two both run _logout(), which ends the local session and then opens the login page.
MemberCenter::MemberCenter(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("MemberCenter"));
    const S &s = S::current();
    ScreenFrame frame(this, s.txt_memberCenter(), ScreenFrame::Leading::drawer);
    frame.bar()->setCenterTitle(true);
    frame.addHome();
    QVBoxLayout *column = frame.column();

    auto *body = new QWidget(this);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 20, 16, 16);
    rows->setSpacing(10);
    rows->addWidget(new SyncPanel(screens.session(), body));
    rows->addSpacing(20);
    QPushButton *change = AccountButtons::outlined(s.txt_modify_pwd_btn(), QStringLiteral("changePasswordButton"), body);
    // The accessor is called through this because the constructor's parameter of the same name is
    // not captured.
    connect(change, &QPushButton::clicked, this, [this] { pushPage(this->screens().changePasswordStep1()); });
    rows->addWidget(change);
    QPushButton *logout = AccountButtons::outlined(s.txt_logout_btn(), QStringLiteral("logoutButton"), body);
    connect(logout, &QPushButton::clicked, this, [this] { _logout(); });
    rows->addWidget(logout);
    rows->addSpacing(30);
    QPushButton *cancellation =
        AccountButtons::outlined(s.txt_cancellation_btn(), QStringLiteral("cancellationButton"), body);
    connect(cancellation, &QPushButton::clicked, this, [this] { _logout(); });
    rows->addWidget(cancellation);
    rows->addStretch();
    // The body takes all the height left in the column, and the stretch at its end keeps the
    // buttons at the top.
    column->addWidget(body, 1);

    m_drawerHost = frame.addDrawer();
}

// Forgets the login on this machine; the account service is not told, and its cookie stays.
QCoro::Task<> MemberCenter::_logout()
{
    // Covers the case that signing out takes this page down; navigation then has nothing to start
    // from.
    QPointer<MemberCenter> self(this);
    // Signing out comes first, so the login page opens with the session already ended.
    AccountSession::signOut();
    if (self)
        pushLoginpage();
    // This statement makes the function a coroutine, as nothing in it is awaited; without it no
    // task would be returned.
    co_return;
}
