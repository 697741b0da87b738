// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// The account a sync runs for: the service, the account's address and a live session.
struct SyncAccount
{
    QString baseUrl;
    QString email;
    QByteArray cookie; // the value of the Cookie header
};

// Where the scheduler takes the account to sync for. Nothing means no one is signed in (or the
// credential cannot be had now): the scheduler then waits for the next sign-in.
class SyncAccountSource
{
public:
    virtual ~SyncAccountSource() = default;

    virtual QCoro::Task<std::optional<SyncAccount>> account() = 0;
    // The service refused the session the last account() gave: the next call should not give
    // it again unless it was renewed. True when the next call may give a renewed one at once.
    virtual bool sessionRefused() { return false; }
    // Why the last account() gave nothing (on screen, from the catalogues), or empty.
    virtual QString unavailableReason() const { return {}; }
};

// The current sign-in of the program: the signed-in user (while the login counts) with the
// session cookie the account client keeps.
class SignInAccountSource : public SyncAccountSource
{
public:
    QCoro::Task<std::optional<SyncAccount>> account() override;
};
