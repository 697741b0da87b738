// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

#include <QCoroTask>

class AccountTextField;
class BusyIndicator;
class QPushButton;
class Screens;

// The login screen: e-mail and password, checked as the user types; a successful login
// stores the profile and goes home.
class Loginpage : public BasePage
{
    Q_OBJECT
public:
    explicit Loginpage(Screens &screens, QWidget *parent = nullptr);

    AccountTextField *emailField() const { return m_email; }
    AccountTextField *passwordField() const { return m_password; }
    BusyIndicator *busyIndicator() const { return m_busy; }

    static constexpr int minimumPasswordLength = 6;

protected:
    void initState() override;

private:
    QCoro::Task<> _login();

    AccountTextField *m_email;
    AccountTextField *m_password;
    QPushButton *m_loginButton;
    BusyIndicator *m_busy;
};
