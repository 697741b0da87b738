// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecretToken.h"

#include "SecureRandom.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

// Makes random tokens as text, recognises their form and hashes them for storage. The byte count
// fixes the text length: 32 bytes are 256 bits, at 6 bits a character 43 characters without
// padding, which wellFormed() demands, so both change together.
constexpr int tokenBytes = 32;

} // namespace

QByteArray SecretToken::fresh()
{
    return SecureRandom::bytes(tokenBytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool SecretToken::wellFormed(const QByteArray &text)
{
    // Unlike $, \z does not let a trailing newline through.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{43}\\z"));
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

QByteArray SecretToken::storageKey(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}
