// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class AccountStore;

// Throttles password guessing and mass registration by the client's address, with the counts
// in the database so that every server process sharing it sees them:
//   - a login is refused (429) after `failuresPerClientAndAccount` failed logins for that
//     address from that client within the window, or `failuresPerClient` failed logins from
//     that client for any addresses; the owner logging in from elsewhere is never refused;
//   - a successful login forgets that client's failures for that address;
//   - a registration is refused after `registrationsPerClient` attempts from that client
//     within the registration window.
// A login or registration is counted before it is tried, in one step with the check, so that
// requests arriving together can never get more tries through than the limits allow. Clients
// are counted by ClientKey (an IPv6 client by its /64). Times are wall-clock milliseconds,
// shared by processes.
class AttemptLimiter
{
public:
    struct Rules
    {
        int failuresPerClientAndAccount = 5;
        int failuresPerClient = 20;
        qint64 failureWindowMs = qint64{15} * 60 * 1000;
        int registrationsPerClient = 10;
        qint64 registrationWindowMs = qint64{60} * 60 * 1000;
    };

    AttemptLimiter(AccountStore &store, Rules rules);

    // Counts a login as failed until loginSucceeded() says otherwise; false (nothing counted)
    // when the client has reached a limit.
    bool beginLogin(const QString &client, const QString &emailKey, qint64 nowMs);
    void loginSucceeded(const QString &client, const QString &emailKey);

    // Counts a registration; false (nothing counted) when the client has reached the limit.
    bool beginRegistration(const QString &client, qint64 nowMs);

    static qint64 nowMs();

private:
    void forgetOld(qint64 nowMs);

    AccountStore &m_store;
    Rules m_rules;
};
