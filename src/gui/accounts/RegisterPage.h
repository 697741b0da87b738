// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

#include <QCoroTask>

class AccountTextField;
class BusyIndicator;
class QPushButton;
class Screens;

// The registration screen: e-mail, name, password and its confirmation, checked when Next is
// pressed. A new account becomes the logged-in user.
class RegisterPage : public BasePage
{
    Q_OBJECT
public:
    explicit RegisterPage(Screens &screens, QWidget *parent = nullptr);

    // The name sent with a registration: the trimmed name, else the part of the address before
    // its first "@" (when that part is not empty), else the address.
    static QString _resolveRegisterName(const QString &email, const QString &name);

    AccountTextField *emailField() const { return m_email; }
    AccountTextField *nameField() const { return m_name; }
    AccountTextField *passwordField() const { return m_password; }
    AccountTextField *confirmField() const { return m_confirm; }
    BusyIndicator *busyIndicator() const { return m_busy; }

protected:
    void initState() override;

private:
    QCoro::Task<> _register();
    QCoro::Task<> _showAlert(QString title, QString content, QString objectName);

    AccountTextField *m_email;
    AccountTextField *m_name;
    AccountTextField *m_password;
    AccountTextField *m_confirm;
    QPushButton *m_nextButton;
    BusyIndicator *m_busy;
};
