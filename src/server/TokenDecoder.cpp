// SPDX-License-Identifier: GPL-3.0-or-later
#include "TokenDecoder.h"

#include "core/exam/AesEcbCipher.h"
#include "core/exam/CodecError.h"

#include <QStringDecoder>

// Undoes the token forms in order: fromEncodedToken() decrypts and hands the result to
// fromPlainToken(), which decodes Base64 and then UTF-8. A failure at any of these steps gives an
// empty optional, with no hint which one it was.
TokenDecoder::TokenDecoder(QByteArray tokenKey)
    : m_tokenKey(std::move(tokenKey))
{
}

std::optional<QString> TokenDecoder::fromPlainToken(const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(token.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Encoding again accepts only the canonical form: "YR==" decodes to "a", but "a" encodes to
    // "YQ==", so it is refused.
    if (!decoded || decoded.decoded.toBase64() != token.toLatin1())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString password = utf8.decode(decoded.decoded);
    if (utf8.hasError())
        return std::nullopt;
    return password;
}

std::optional<QString> TokenDecoder::fromEncodedToken(const QString &token) const
{
    try {
        return fromPlainToken(AesEcbCipher(m_tokenKey).decrypt(token));
    } catch (const CodecError &) {
        return std::nullopt;
    }
}
