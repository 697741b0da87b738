// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The random secrets the account service hands out (session ids, sync credentials): 256 random
// bits as unpadded Base64url text, kept in the database only as their SHA-256.
class SecretToken
{
public:
    SecretToken() = delete;

    static QByteArray fresh();
    // Whether a text has the form fresh() gives (43 Base64url characters).
    static bool wellFormed(const QByteArray &text);
    // The hex SHA-256 of a token, as stored: the database never holds a usable secret.
    static QByteArray storageKey(const QByteArray &token);
};
