// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Tells this process's listeners that AccountSession signed a user in or out, after the profile
// holds the change.
class AccountEvents : public QObject
{
    Q_OBJECT
public:
    static AccountEvents &instance();

signals:
    void signedIn();
    void signedOut();

private:
    AccountEvents() = default;
};
