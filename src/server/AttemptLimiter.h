// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class AccountStore;

// Throttles password guessing, mass registration, the listing of accounts and sign-in storms,
// with the counts in the database so that every server process sharing it sees them:
//   - a login is refused (429) after `failuresPerClientAndAccount` failed logins for that
//     address from that exact client address within the window, or `failuresPerClient` from
//     it for any addresses; its network (IPv6 /64, IPv4 /24) as a whole may fail the higher
//     `failuresPerNetworkAndAccount` and `failuresPerNetwork` times, so one host cannot lock
//     out its neighbours while guesses spread over a network are still slowed;
//   - a successful login forgets that client's failures for that address;
//   - an account signs in successfully at most `signInsPerAccount` times within its window;
//   - a registration is refused after `registrationsPerClient` attempts from that client
//     within the registration window, a look-up (/hasuser) after `lookupsPerClient`; these
//     count a client by ClientKey (an IPv6 client by its /64).
// A login, registration or look-up is counted before it is tried, in one step with the check,
// so that requests arriving together can never get more tries through than the limits allow.
// Times are wall-clock milliseconds, shared by processes.
class AttemptLimiter
{
public:
    struct Rules
    {
        int failuresPerClientAndAccount = 5;
        int failuresPerClient = 20;
        int failuresPerNetworkAndAccount = 25;
        int failuresPerNetwork = 100;
        qint64 failureWindowMs = qint64{15} * 60 * 1000;
        int signInsPerAccount = 30;
        qint64 signInWindowMs = qint64{60} * 1000;
        int registrationsPerClient = 10;
        qint64 registrationWindowMs = qint64{60} * 60 * 1000;
        int lookupsPerClient = 30;
        qint64 lookupWindowMs = qint64{15} * 60 * 1000;
    };

    // Allowed, or refused with the seconds after which the client may try again.
    struct Verdict
    {
        bool allowed = true;
        int retryAfterSecs = 0;
    };

    AttemptLimiter(AccountStore &store, Rules rules);

    // Whether the account may sign in once more; nothing is counted.
    Verdict signInAllowed(const QString &emailKey, qint64 nowMs) const;
    // Counts a successful sign-in of the account; refused when it has reached its limit.
    Verdict countSignIn(const QString &client, const QString &emailKey, qint64 nowMs);

    // Counts a login as failed until loginSucceeded() says otherwise; refused (nothing counted)
    // when the client or its network has reached a limit.
    Verdict beginLogin(const QString &client, const QString &emailKey, qint64 nowMs);
    void loginSucceeded(const QString &client, const QString &emailKey);

    // Counts a registration or a look-up; refused (nothing counted) at the client's limit.
    Verdict beginRegistration(const QString &client, qint64 nowMs);
    Verdict beginLookup(const QString &client, qint64 nowMs);

    static qint64 nowMs();

private:
    Verdict verdict(const std::optional<qint64> &fullUntilMs, qint64 nowMs) const;
    Verdict countPerClient(const QString &kind, const QString &client, qint64 nowMs, int limit, qint64 windowMs);
    void forgetOld(qint64 nowMs);

    AccountStore &m_store;
    Rules m_rules;
};
