// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Salted scrypt hashes of passwords, stored as one text:
//   scrypt$<log2 N>$<r>$<p>$<salt, Base64>$<hash, Base64>
// The cost parameters travel with each hash, so they can be raised later without breaking the
// accounts already stored.
class PasswordHasher
{
public:
    struct Cost
    {
        int log2N = 14;
        int r = 8;
        int p = 1;
    };

    PasswordHasher() = default;
    explicit PasswordHasher(Cost cost);

    // Throws std::runtime_error when OpenSSL fails.
    QString hash(const QString &password) const;
    // Constant-time comparison; false for a stored text that is not a hash of this form.
    bool verify(const QString &password, const QString &stored) const;

private:
    Cost m_cost;
};
