// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionCookie.h"

#include "SecretToken.h"

// Writes the session cookie and finds its id again in a request, leaving the id's randomness, form
// and hash to SecretToken. Writer and reader both take the cookie's name from here, so they cannot
// drift apart.
QByteArray SessionCookie::name()
{
    return QByteArrayLiteral("qm_session");
}

QByteArray SessionCookie::newId()
{
    return SecretToken::fresh();
}

QByteArray SessionCookie::setCookieValue(const QByteArray &id)
{
    return name() + '=' + id + "; HttpOnly; Path=/; Max-Age=" + QByteArray::number(lifetimeSeconds)
        + "; SameSite=Lax";
}

QByteArray SessionCookie::idFromCookieHeader(const QByteArray &header)
{
    for (const QByteArray &piece : header.split(';')) {
        // An attribute sent back without a value, such as HttpOnly, has no equals sign and is
        // passed over.
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            continue;
        if (piece.left(equals).trimmed() != name())
            continue;
        QByteArray value = piece.mid(equals + 1).trimmed();
        // An ill-formed value does not end the search; a later piece with the same name may still
        // give the id.
        if (SecretToken::wellFormed(value))
            return value;
    }
    return {};
}

QByteArray SessionCookie::storageKey(const QByteArray &id)
{
    return SecretToken::storageKey(id);
}
