// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class AccountTextField;
class Screens;

// The first step of a password change: the new password, which step 2 asks to confirm.
class ChangePWdStep1 : public BasePage
{
    Q_OBJECT
public:
    explicit ChangePWdStep1(Screens &screens, QWidget *parent = nullptr);

    AccountTextField *passwordField() const { return m_password; }

protected:
    void initState() override;

private:
    void _next();

    AccountTextField *m_password;
};
