// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionCookie.h"

#include "SecureRandom.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

// Makes, writes, finds and hashes session ids. The length is tied to looksLikeId(): 32 bytes are
// 256 bits, which at 6 bits a character need 43 characters without padding, so changing one means
// changing the other.
constexpr int idBytes = 32;

bool looksLikeId(const QByteArray &value)
{
    // \z matches only at the very end, where $ would also allow a trailing line break.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{43}\\z"));
    return pattern.match(QString::fromLatin1(value)).hasMatch();
}

} // namespace

QByteArray SessionCookie::name()
{
    return QByteArrayLiteral("qm_session");
}

QByteArray SessionCookie::newId()
{
    return SecureRandom::bytes(idBytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray SessionCookie::setCookieValue(const QByteArray &id)
{
    return name() + '=' + id + "; HttpOnly; Path=/; Max-Age=" + QByteArray::number(lifetimeSeconds)
        + "; SameSite=Lax";
}

QByteArray SessionCookie::idFromCookieHeader(const QByteArray &header)
{
    for (const QByteArray &piece : header.split(';')) {
        // Attributes sent back without a value, such as HttpOnly, have no "=" and are passed over.
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            continue;
        if (piece.left(equals).trimmed() != name())
            continue;
        QByteArray value = piece.mid(equals + 1).trimmed();
        // A malformed value does not end the search; a later piece with the same name may still
        // hold an id.
        if (looksLikeId(value))
            return value;
    }
    return {};
}

QByteArray SessionCookie::storageKey(const QByteArray &id)
{
    return QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex();
}
