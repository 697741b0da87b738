// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Recovers the password from the two token forms of the account client:
//   plain token:   Base64 of the UTF-8 password (registration)
//   encoded token: the plain token encrypted with the token key, as Base64 (login, password change)
class TokenDecoder
{
public:
    explicit TokenDecoder(QByteArray tokenKey);

    // Empty when the text is not strict Base64 or not valid UTF-8.
    static std::optional<QString> fromPlainToken(const QString &token);
    // Empty when the token does not decrypt with the token key or holds no plain token.
    std::optional<QString> fromEncodedToken(const QString &token) const;

private:
    QByteArray m_tokenKey;
};
