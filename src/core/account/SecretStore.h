// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QString>

// Where this computer keeps secrets for the user: the desktop's keyring. The program and
// quizmere-cli install theirs at start (KeyringSecretStore); with none installed every call
// answers NoKeyring. Never a file of ours: a secret is not written to the profile, the
// preferences or the library.
class SecretStore
{
public:
    struct Outcome
    {
        enum class Kind {
            Done,     // read: `secret` holds it; write, remove: done
            NotFound, // read, remove: nothing kept under the key
            NoKeyring // no keyring answered (none runs, it refused, it is locked): see `detail`
        };
        Kind kind = Kind::NoKeyring;
        QString secret;
        QString detail; // what the keyring said, for the log and the CLI (never the secret)
    };

    virtual ~SecretStore() = default;

    virtual QCoro::Task<Outcome> read(QString key) = 0;
    virtual QCoro::Task<Outcome> write(QString key, QString secret) = 0;
    virtual QCoro::Task<Outcome> remove(QString key) = 0;

    // The process's store, or null. Set once at start; the store lives for the process.
    static SecretStore *installed();
    static void install(SecretStore *store);
};
