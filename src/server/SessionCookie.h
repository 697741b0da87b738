// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The session cookie of the account service: "qm_session", an id of 256 random bits.
class SessionCookie
{
public:
    SessionCookie() = delete;

    static constexpr qint64 lifetimeSeconds = qint64{7} * 24 * 60 * 60;

    static QByteArray name();
    // A fresh id: 32 random bytes as unpadded Base64url text.
    static QByteArray newId();
    // The Set-Cookie value for an id.
    static QByteArray setCookieValue(const QByteArray &id);
    // The session id in a Cookie header, or empty. The client sends back the whole Set-Cookie
    // value, attributes included, so every "name=value" piece is looked at.
    static QByteArray idFromCookieHeader(const QByteArray &header);
    // SHA-256 of the id, as stored: the database never holds a usable session id.
    static QByteArray storageKey(const QByteArray &id);
};
