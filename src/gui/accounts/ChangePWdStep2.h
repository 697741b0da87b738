#pragma once

#include "gui/shell/BasePage.h"

#include <QCoroTask>

class AccountTextField;
class BusyIndicator;

// The second step of a password change: the new password once more, then the change is sent.
class ChangePWdStep2 : public BasePage
{
    Q_OBJECT
public:
    explicit ChangePWdStep2(QWidget *parent = nullptr);

    AccountTextField *confirmField() const { return m_confirm; }
    BusyIndicator *busyIndicator() const { return m_busy; }

protected:
    void initState() override;

private:
    QCoro::Task<> _changePassword();

    AccountTextField *m_confirm;
    BusyIndicator *m_busy;
};
