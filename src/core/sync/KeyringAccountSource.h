// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/SyncAccountSource.h"

// The program's account for sync: the signed-in user with the account client's session while
// the service takes it; once it is refused (or there is none), a fresh session from the
// credential kept in the keyring (SyncCredential). When that cannot be had, the reason is the
// catalogue's text of why the password is needed (or that the service is offline), and the
// member centre asks for the password.
class KeyringAccountSource : public SyncAccountSource
{
public:
    QCoro::Task<std::optional<SyncAccount>> account() override;
    bool sessionRefused() override;
    QString unavailableReason() const override { return m_problem; }
    // The last account() found that the password is needed.
    bool needsPassword() const { return m_needsPassword; }

private:
    QString m_refusedCookie; // a session the service refused: not given again
    QString m_renewedCookie; // the session the last credential exchange gave
    QString m_problem;
    bool m_needsPassword = false;
};
