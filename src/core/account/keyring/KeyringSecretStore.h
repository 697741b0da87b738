// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/SecretStore.h"

#include <chrono>

// The desktop's keyring through QtKeychain: on Linux the Secret Service of the session bus
// (GNOME Keyring, KWallet). Its plain-text fallback stays off: where no keyring answers, the
// answer is NoKeyring and nothing is written anywhere. Built as a library of its own
// (quizmere-keyring) so that only the programs that keep secrets link QtKeychain and Qt D-Bus.
class KeyringSecretStore : public SecretStore
{
public:
    // The name the entries are filed under in the keyring.
    static const QString serviceName;

    // A keyring that asks the user to unlock it may take a while; one that never answers
    // counts as none after `patience`.
    explicit KeyringSecretStore(std::chrono::milliseconds patience = std::chrono::seconds(60));

    QCoro::Task<Outcome> read(QString key) override;
    QCoro::Task<Outcome> write(QString key, QString secret) override;
    QCoro::Task<Outcome> remove(QString key) override;

private:
    std::chrono::milliseconds m_patience;
};
