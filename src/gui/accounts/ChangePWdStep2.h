// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

#include <QCoroTask>

class AccountTextField;
class BusyIndicator;
class Screens;

// The second step of a password change: the new password once more, then the change is sent.
// The new password chosen in step 1 lives only as long as this screen.
class ChangePWdStep2 : public BasePage
{
    Q_OBJECT
public:
    explicit ChangePWdStep2(Screens &screens, QString newPassword, QWidget *parent = nullptr);

    const QString &newPassword() const { return m_newPassword; }
    AccountTextField *confirmField() const { return m_confirm; }
    BusyIndicator *busyIndicator() const { return m_busy; }

protected:
    void initState() override;

private:
    QCoro::Task<> _changePassword();

    QString m_newPassword;
    AccountTextField *m_confirm;
    BusyIndicator *m_busy;
};
