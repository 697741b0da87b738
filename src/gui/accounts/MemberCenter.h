// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

#include <QCoroTask>

class DrawerHost;
class Screens;

// The member centre: the sync of this library's runs (SyncPanel), change the password, log out,
// or cancel the account (which, like logging out, only forgets the login on this machine).
class MemberCenter : public BasePage
{
    Q_OBJECT
public:
    explicit MemberCenter(Screens &screens, QWidget *parent = nullptr);

    DrawerHost *drawerHost() const { return m_drawerHost; }

private:
    QCoro::Task<> _logout();

    DrawerHost *m_drawerHost;
};
